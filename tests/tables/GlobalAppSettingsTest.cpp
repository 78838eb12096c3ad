/*
 * Checks that settings are read from JSON text, that unusable text gives the defaults with one
 * warning, and that changes to the shared instance are seen by later callers.
 */
#include <gtest/gtest.h>

#include "platform/services/Log.hpp"
#include "tables/GlobalAppSettings.hpp"

using Language = LocalManager::Language;

TEST(GlobalAppSettings, ReadsTheResourceAndFallsBackToTheDefaults) {
    const GlobalAppSettings set = GlobalAppSettings::FromText(
        R"({"type": "GlobalAppSettings", "isCheat": true, "isDetectLanguage": false,
            "language": "En"})");
    EXPECT_TRUE(set.isCheat());
    EXPECT_FALSE(set.isDetectLanguage());
    EXPECT_EQ(set.language(), Language::En);

    // The last text is valid JSON of another type; its isCheat value must not leak into the
    // defaults.
    for (const char* bad : {"", "[1]", R"({"type": "SoundSettings", "isCheat": true})"}) {
        dr::LogCapture log;
        const GlobalAppSettings defaults = GlobalAppSettings::FromText(bad);
        EXPECT_FALSE(defaults.isCheat()) << bad;
        EXPECT_TRUE(defaults.isDetectLanguage()) << bad;
        EXPECT_EQ(defaults.language(), Language::Kr) << bad;
        EXPECT_EQ(log.Count(dr::LogLevel::Warning), 1u) << bad;
    }
}

TEST(GlobalAppSettings, TheSharedInstanceHasTheDefaultsWithoutAResource) {
    GlobalAppSettings& settings = GlobalAppSettings::instance();
    EXPECT_EQ(&settings, &GlobalAppSettings::instance());
    EXPECT_TRUE(settings.isDetectLanguage());
    settings.isCheat(true);
    EXPECT_TRUE(GlobalAppSettings::instance().isCheat());
    // The instance outlives this test, so the changed flag is put back.
    settings.isCheat(false);
}
