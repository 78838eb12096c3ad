/*
 * Checks two parsers that report failure through an error text instead of throwing: the timed
 * input script and the command line. Valid input must leave the error empty and fill in the
 * values. For invalid input the tests look at the error, and for scripts also at the absence of
 * events.
 */
#include <gtest/gtest.h>

#include "app/InputScript.hpp"
#include "app/Options.hpp"

namespace {

TEST(InputScript, ReadsEveryVerbInTimeOrderAndSkipsCommentsAndBlanks) {
    // The text mixes a comment, a blank line, a Windows line ending and a time out of order.
    auto r = ParseInputScript(
        "# start\n\n2 tap StartButton\n1.5 key Space down\r\n3 hold ClimbButton\n"
        "3.5 release ClimbButton\n4 back\n9 quit\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.events.size(), 6u);
    // Written second in the script, but its 1.5 seconds put it ahead of the tap at 2.
    EXPECT_EQ(r.events[0].verb, InputEvent::Verb::Key);
    EXPECT_EQ(r.events[0].target, "Space");
    EXPECT_TRUE(r.events[0].down);
    EXPECT_EQ(r.events[1].target, "StartButton");
    // Line numbers count skipped lines too: the comment is 1, the blank is 2 and the tap is 3.
    EXPECT_EQ(r.events[1].line, 3);
    EXPECT_EQ(r.events[5].verb, InputEvent::Verb::Quit);
}

TEST(InputScript, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"1 tap A\nsoon tap B\n", "line 2:"},
        {"1 key Space sideways\n", "line 1:"},
        {"1 jump\n", "unknown verb"},
        {"1 back now\n", "takes no arguments"},
        {"-1 quit\n", "line 1:"},
        {"1\n", "a verb must follow"},
    };
    for (const auto& c : cases) {
        auto r = ParseInputScript(c.text);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_TRUE(r.events.empty());
    }
}

TEST(CommandLine, AcceptsTheDocumentedOptionsAndRejectsOddOnes) {
    const char* good[] = {"deeprun", "--headless", "--seconds",    "2.5",         "--seed",   "7",
                          "--lang",  "kr",         "--screenshot", "a@b.png@1.5", "--report", "-"};
    // The count must match the entries of the array above, so change both together.
    auto r = ParseCommandLine(12, good);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_FLOAT_EQ(*r.options.seconds, 2.5f);
    EXPECT_EQ(r.options.seed, 7u);
    ASSERT_EQ(r.options.screenshots.size(), 1u);
    // The time is split off at the last "@", which lets a file name contain one.
    EXPECT_EQ(r.options.screenshots[0].file, "a@b.png");

    // Covers unknown names, missing or malformed values, and a pair of options that are each valid
    // but exclude each other: seconds and frames.
    const std::vector<std::vector<const char*>> bad = {
        {"deeprun", "--bogus"},
        {"deeprun", "--seconds"},
        {"deeprun", "--seconds", "x"},
        {"deeprun", "--seconds", "-1"},
        {"deeprun", "--frames", "1.5"},
        {"deeprun", "--lang", "fr"},
        {"deeprun", "--screenshot", "a.png"},
        {"deeprun", "--seconds", "1", "--frames", "2"},
        {"deeprun", "--seed", "nan"},
    };
    for (const auto& args : bad) {
        auto b = ParseCommandLine(static_cast<int>(args.size()), args.data());
        EXPECT_FALSE(b.error.empty()) << args[1];
    }
}

}  // namespace
