/*
 * Checks that CDebug reaches the log only while GlobalApp::isDebug is true, that each call lands
 * at its own level, and that numbered placeholders are filled in.
 */
#include <gtest/gtest.h>

#include "core/GlobalApp.hpp"
#include "platform/services/Log.hpp"
#include "util/CDebug.hpp"

namespace {
class DebugFlag : public ::testing::Test {
  protected:
    void TearDown() override { GlobalApp::isDebug = saved_; }
    // Read when the fixture is constructed, before the test body changes the flag, so TearDown can
    // put the earlier value back.
    bool saved_ = GlobalApp::isDebug;
};
}  // namespace

TEST_F(DebugFlag, CDebugIsSilentInAReleaseBuild) {
    GlobalApp::isDebug = false;
    dr::LogCapture log;
    CDebug::log("a");
    CDebug::warning("b");
    CDebug::error("c");
    CDebug::errorFormat("{0} failed", "save");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DebugFlag, CDebugWritesEachLevelInADebugBuild) {
    GlobalApp::isDebug = true;
    dr::LogCapture log;
    CDebug::log("info line");
    CDebug::warningFormat("{0} of {1:N0}", 3, 1000);
    CDebug::errorFormat("{0} failed", "save");
    // Index 1 asks for a second argument, but only one is passed.
    CDebug::logFormat("{1} does not fit", 1);  // written as it stands
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].level, dr::LogLevel::Info);
    EXPECT_EQ(log.Lines()[1].level, dr::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].text, "3 of 1,000");
    EXPECT_EQ(log.Lines()[2].level, dr::LogLevel::Error);
    EXPECT_EQ(log.Lines()[2].text, "save failed");
    EXPECT_EQ(log.Lines()[3].text, "{1} does not fit");
}
