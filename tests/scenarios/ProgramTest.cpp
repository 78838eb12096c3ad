// Runs the real program headless and checks what a user or a script sees: the report, the exit
// codes and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ProgramRun.hpp"

namespace {

namespace fs = std::filesystem;

using scenario::Deeprun;
using Program = scenario::ScratchFolder;

TEST_F(Program, HeadlessRunWritesAReportWithTheFrameFigures) {
    auto r = Deeprun("--headless --frames 120 --seed 3 --data-dir " + Path("data") + " --report " +
                     Path("report.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto report = ReadJson("report.json");
    // The check must come before the lookups below: on a non-const JSON value, operator[] would
    // quietly turn a null into an object instead of failing.
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["frames"], 120);
    // 120 frames have to come to 2.0 s, so a headless frame stands for 1/60 s however long it
    // really takes. The tolerance leaves room for summed rounding only.
    EXPECT_NEAR(report["realTime"].get<double>(), 2.0, 1e-6);
    EXPECT_NEAR(report["gameTime"].get<double>(), 2.0, 1e-6);
    EXPECT_TRUE(report["objects"].is_number());
    EXPECT_TRUE(report["log"].contains("error"));
}

TEST_F(Program, SameSeedAndInputGiveTheSameReportApartFromWallClockFigures) {
    Write("input.txt", "0.5 key Space down\n1 key Space up\n");
    // The report is taken by value, so erasing changes only a copy. erase returns the following
    // iterator, which is why the loop header has no increment. Only top-level keys are looked at;
    // a "wall" key nested deeper would stay and be compared.
    auto strip = [](nlohmann::json j) {
        for (auto it = j.begin(); it != j.end();) {
            it = it.key().find("wall") != std::string::npos ? j.erase(it) : std::next(it);
        }
        return j;
    };
    // Each run gets its own data folder, "data-a.json" and "data-b.json". With a shared one the
    // second run would start from the profile the first had saved, and the reports could differ
    // for that reason alone.
    for (const char* name : {"a.json", "b.json"}) {
        auto r =
            Deeprun("--headless --seconds 2 --seed 11 --input " + Path("input.txt") +
                    " --data-dir " + Path(std::string("data-") + name) + " --report " + Path(name));
        ASSERT_EQ(r.exitCode, 0) << r.out;
    }
    // JSON objects keep their keys sorted here, so the dumped text depends on the values and not
    // on the order in which they were added.
    EXPECT_EQ(strip(ReadJson("a.json")).dump(), strip(ReadJson("b.json")).dump());
}

TEST_F(Program, QuitInTheScriptEndsTheRunEarly) {
    Write("input.txt", "0.5 quit\n");
    auto r = Deeprun("--headless --seconds 10 --input " + Path("input.txt") + " --data-dir " +
                     Path("data") + " --report " + Path("r.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // At 1/60 s a frame, 0.5 s is frame 30; without the quit the run would last 600 frames.
    EXPECT_EQ(ReadJson("r.json")["frames"], 30);
}

TEST_F(Program, BadArgumentsAndBadScriptsExitWithTwoAndSayWhy) {
    auto unknown = Deeprun("--headless --frobnicate");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.out.find("unknown option: --frobnicate"), std::string::npos);
    EXPECT_NE(unknown.out.find("usage:"), std::string::npos);
    Write("bad.txt", "1 tap StartButton\n2 dance\n");
    auto bad = Deeprun("--headless --seconds 1 --data-dir " + Path("data") + " --input " +
                       Path("bad.txt"));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.out.find("line 2"), std::string::npos) << bad.out;
    auto missing = Deeprun("--headless --seconds 1 --data-dir " + Path("data") + " --input " +
                           Path("none.txt"));
    EXPECT_EQ(missing.exitCode, 2);
}

TEST_F(Program, ADataFolderThatCannotBeCreatedIsOneClearLineAndExitCodeOne) {
    Write("file", "x");
    // A plain file stands where the parent folder should be, so creating "sub" fails for every
    // user, root included.
    auto r = Deeprun("--headless --seconds 1 --data-dir " + Path("file") + "/sub");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("cannot create data folder"), std::string::npos) << r.out;
}

TEST_F(Program, AMissingAssetsFolderIsOneClearLineAndExitCodeOne) {
    auto r = Deeprun("--headless --seconds 1 --data-dir " + Path("data") + " --report -",
                     "DEEPRUN_ASSETS=" + Path("no-assets"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("assets folder not found"), std::string::npos) << r.out;
}

// Reads the eight signature bytes and compares the second to fourth with "PNG". A file that is
// absent or shorter than eight bytes gives false; the image data after the signature is not looked
// at.
bool IsPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in.gcount() == 8 && std::string(sig + 1, 3) == "PNG";
}

TEST_F(Program, WithoutADisplayTheWindowedGameSaysSoInOneLineAndPointsToHeadless) {
    // The second argument may be a whole env command, needed here because variables have to be
    // removed and not just set.
    auto r = Deeprun("--data-dir " + Path("data"),
                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
    // Exactly one newline means that no usage text or library message comes along with the
    // explanation.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST_F(Program, TheWindowedLoopRunsOnRealDeltasAndTakesScreenshots) {
    // The dummy video driver stands in for a display; its vsync returns at once, so the loop
    // must pace itself to real time.
    auto r = Deeprun("--frames 30 --data-dir " + Path("data") + " --screenshot " +
                         Path("window.png") + "@0.1 --report " + Path("r.json"),
                     "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto report = ReadJson("r.json");
    EXPECT_EQ(report["frames"], 30);
    // At 60 frames a second, 30 frames take about 0.5 s. The limit of 0.3 s leaves slack for
    // timing but still catches a loop that runs through without waiting.
    EXPECT_GT(report["realTime"].get<double>(), 0.3) << "frames were not paced";
    EXPECT_TRUE(IsPng(Path("window.png")));
}

TEST_F(Program, HeadlessScreenshotsAreWrittenOffscreenAndAFailedOneIsAnError) {
    // Each screenshot is a path and a time joined by "@". The time 0 covers the very start of the
    // run, and giving the option twice shows that the second does not replace the first.
    auto ok = Deeprun("--headless --seconds 1 --data-dir " + Path("data") + " --screenshot " +
                      Path("a.png") + "@0.5 --screenshot " + Path("b.png") + "@0");
    ASSERT_EQ(ok.exitCode, 0) << ok.out;
    EXPECT_TRUE(IsPng(Path("a.png")));
    EXPECT_TRUE(IsPng(Path("b.png")));
    // The parent folders do not exist, so the image has nowhere to go. The run must then end with
    // 1, so that a script notices the lack of a picture.
    auto bad = Deeprun("--headless --seconds 1 --data-dir " + Path("data") + " --screenshot " +
                       Path("missing/dir/c.png") + "@0.5");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("could not be written"), std::string::npos) << bad.out;
}

TEST_F(Program, ATapOnAControlThatIsNotThereIsAWarningAndTheRunGoesOn) {
    // The pause button exists but is not on screen before a run.
    Write("input.txt", "0.2 tap PauseButton\n0.3 key Space down\n0.4 key Space up\n");
    auto r = Deeprun("--headless --seconds 1 --data-dir " + Path("data") + " --input " +
                     Path("input.txt") + " --report " + Path("r.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_GE(ReadJson("r.json")["log"]["warning"].get<int>(), 1);
}

}  // namespace
