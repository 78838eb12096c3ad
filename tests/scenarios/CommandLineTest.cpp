// Command lines and scripts that cannot do what they ask: each is one clear line and an exit
// code, never a run that quietly does something else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.hpp"

namespace {

using scenario::Deeprun;
using CommandLine = scenario::ScratchFolder;

// Each case must end with its exit code, print its reason and leave no screenshot. The cases share
// one data folder, since what they check does not depend on a profile.
TEST_F(CommandLine, ArgumentsAndScriptsThatCannotBePlayedAreAnErrorWithTheirReason) {
    std::filesystem::create_directories(Path("a-folder"));
    Write("typo.txt", "# a comment\n0.1 key Spaec down\n");
    // The first line is valid; the error must single out the second.
    Write("button.txt", "0.1 key Space down\n0.2 tap NoSuchButton\n");
    std::filesystem::create_directories(Path("empty-assets"));
    struct Case {
        const char* what;
        std::string args;
        std::string env;
        // In these cases 2 stands for arguments or a script that cannot be used, and 1 for assets
        // without game data.
        int exitCode;
        std::string says;
    };
    // A screenshot must come strictly before the end: 60 frames last until second 1, so "@1" is
    // already too late. Without a length the run lasts a minute, which rules out "@61".
    const Case cases[] = {
        {"a folder as the script", "--seconds 1 --input " + Path("a-folder"), "", 2,
         "cannot read the input script " + Path("a-folder") + ": Is a directory"},
        {"a screenshot after the end", "--seconds 1 --screenshot " + Path("s.png") + "@5", "", 2,
         "is after the end of the run"},
        {"a screenshot after the default minute", "--screenshot " + Path("s.png") + "@61", "", 2,
         "is after the end of the run"},
        {"a screenshot at the end", "--frames 60 --screenshot " + Path("s.png") + "@1", "", 2,
         "is after the end of the run"},
        {"a key name with a typo", "--seconds 1 --input " + Path("typo.txt"), "", 2,
         "typo.txt: line 2: 'Spaec' is not a key name"},
        {"a control the game does not have", "--seconds 1 --input " + Path("button.txt"), "", 2,
         "button.txt: line 2: no control of the game is named NoSuchButton"},
        {"an empty assets folder", "--seconds 1", "DEEPRUN_ASSETS=" + Path("empty-assets"), 1,
         "the assets folder " + Path("empty-assets") + " holds no game data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared first, so that a picture found after the run can only come from this case.
        std::filesystem::remove(Path("s.png"));
        auto r = Deeprun("--headless --data-dir " + Path("data") + " " + c.args, c.env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_FALSE(std::filesystem::exists(Path("s.png")));
    }
}

}  // namespace
