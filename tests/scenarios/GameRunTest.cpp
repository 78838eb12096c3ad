// Whole runs of the game, headless: the autopilot's runs, the end of a run with its scores and
// save, the restart back to the start screen, and a broken level file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.hpp"
#include "profile/SaveFile.hpp"

namespace {

namespace fs = std::filesystem;

using GameRun = scenario::Run;

GameRun RunGame(const std::string& args, const std::string& env = "") {
    return scenario::Deeprun("--headless " + args, env);
}

// Turns a run of the program into a JSON report to check. Each tag names its own data folder and
// report, so a second call with the same tag in one test would start from the save the first one
// left.
class Game : public scenario::ScratchFolder {
  protected:
    // Runs the game with a fresh data folder and returns its report.
    nlohmann::json Report(const std::string& args, const std::string& tag,
                          const std::string& env = "") {
        auto r = RunGame(
            args + " --data-dir " + Path("data-" + tag) + " --report " + Path(tag + ".json"), env);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        // Kept for failure messages and for tests that search the log.
        lastOut = r.out;
        // A missing or malformed report comes back as a discarded JSON value instead of an
        // exception, which is what the is_object check in the first test catches.
        return ReadJson(tag + ".json");
    }
    // True once one mission has progress above 0; it need not be complete.
    static bool AnyMissionAdvanced(const nlohmann::json& report) {
        for (const auto& m : report["profile"]["missions"]) {
            if (m["cur"].get<int>() > 0) return true;
        }
        return false;
    }

    std::string lastOut;
};

TEST_F(Game, AMinuteOfAutoplayFinishesRunsCollectsCoinsFightsAndAdvancesMissions) {
    auto report = Report("--seconds 60 --seed 12 --autoplay --skip-title", "auto");
    ASSERT_TRUE(report.is_object()) << lastOut;
    EXPECT_GE(report["runs"].get<int>(), 1) << report.dump(2);
    EXPECT_GT(report["profile"]["coin"].get<int>(), 0) << report.dump(2);
    EXPECT_TRUE(AnyMissionAdvanced(report)) << report["profile"].dump(2);
    EXPECT_EQ(report["profile"]["missions"].size(), 3u);
    EXPECT_EQ(report["music"]["clip"], "bgm");
    // The default of 0 lets a sound without an entry fail the comparison instead of throwing.
    EXPECT_GE(report["sounds"].value("gameover", 0), 1) << report["sounds"].dump();
    EXPECT_GT(report["score"].get<int>(), 0) << "sharks killed";
    EXPECT_GE(report["sounds"].value("explosion", 0), 2) << "bombs destroyed";
    // Every coin saves the profile; the advert figures are always there.
    EXPECT_GE(report["saves"].get<int>(), report["profile"]["coin"].get<int>());
    for (const char* key :
         {"consentState", "interstitialsRequested", "interstitialsShown", "rewardedShown"})
        EXPECT_TRUE(report["ads"].contains(key)) << key;
}

TEST_F(Game, TheEndOfARunStoresTheLastAndBestScoreInTheSaveFile) {
    auto report = Report("--seconds 60 --seed 12 --autoplay --skip-title", "end");
    // The scores are stored when a run ends, so without a finished run the checks below would have
    // nothing to compare.
    ASSERT_GE(report["runs"].get<int>(), 1) << report.dump(2);
    const double last = report["profile"]["lastScore"].get<double>();
    const double best = report["profile"]["bestScore"].get<double>();
    EXPECT_GT(last, 0.0);
    EXPECT_GE(best, last);

    // Loads the file through SaveFile instead of trusting the report, which shows that the scores
    // reached the disk.
    const SaveFile save(Path("data-end") + "/zzzz_False.txt", false);
    const SaveFile::LoadResult saved = save.Load();
    ASSERT_EQ(saved.status, SaveFile::LoadStatus::Loaded);
    // The tolerance allows for rounding where the figures pass through JSON text.
    EXPECT_NEAR(saved.user.stagePlay.lastScore, last, 1e-3);
    EXPECT_NEAR(saved.user.stagePlay.bestScore, best, 1e-3);
    EXPECT_EQ(saved.user.coin, report["profile"]["coin"].get<int>());
}

TEST_F(Game, AutoplayWithTheSameSeedGivesTheSameReport) {
    // Leaves out the top-level entries with "wall" in their key before comparing. erase already
    // returns the next entry, so the iterator moves on by itself only when nothing was removed.
    auto strip = [](nlohmann::json j) {
        for (auto it = j.begin(); it != j.end();) {
            it = it.key().find("wall") != std::string::npos ? j.erase(it) : std::next(it);
        }
        return j;
    };
    // Two tags give both runs an empty data folder; with a shared one the second would begin with
    // the coins and missions of the first.
    auto a = Report("--seconds 25 --seed 9 --autoplay --skip-title", "a");
    auto b = Report("--seconds 25 --seed 9 --autoplay --skip-title", "b");
    EXPECT_EQ(strip(a).dump(), strip(b).dump());
}

TEST_F(Game, RestartFromThePauseScreenComesBackToTheStartScreen) {
    // Back at second 3 pauses the run and the restart is tapped at 4, which leaves 3 seconds to
    // reach the start screen.
    Write("input.txt", "1 tap StartButton\n3 back\n4 tap PauseRestartButton\n");
    auto report = Report("--seconds 7 --skip-title --input " + Path("input.txt"), "restart");
    EXPECT_EQ(report["state"], "Menu") << lastOut;
    EXPECT_EQ(report["views"], nlohmann::json::array({"UIStart"})) << report["views"].dump();
    // A run given up from the pause screen does not count as a finished one.
    EXPECT_EQ(report["runs"], 0);
    EXPECT_EQ(report["speed"], 5.0);
    EXPECT_FALSE(report["player"]["dead"].get<bool>());
}

TEST_F(Game, TheBackKeyOpensSettingsOrPauseAndClosesTheTopView) {
    struct Case {
        const char* script;
        const char* state;
        std::vector<std::string> views;
    };
    // The views are listed from the bottom up, so back removes the last one, or adds one when just
    // the start or play screen is open.
    const Case cases[] = {
        {"2 back\n", "Menu", {"UIStart", "UISettings"}},
        {"2 back\n3 back\n", "Menu", {"UIStart"}},
        {"1 tap StartButton\n3 back\n", "Pause", {"UIGamePlay", "UIGamePause"}},
        {"1 tap StartButton\n3 back\n4 back\n", "Playing", {"UIGamePlay"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string tag = "back" + std::to_string(n++);
        Write(tag + ".txt", c.script);
        auto report = Report("--seconds 5 --skip-title --input " + Path(tag + ".txt"), tag);
        EXPECT_EQ(report["state"], c.state);
        EXPECT_EQ(report["views"], nlohmann::json(c.views));
    }
}

TEST_F(Game, ABrokenLevelFileIsOneErrorNamingItAndTheGameGoesOn) {
    // An assets folder like the shipped one, with one block file broken.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    for (const fs::path& root :
         {fs::path(DEEPRUN_BINARY_DIR) / "assets", fs::path(DEEPRUN_SOURCE_DIR) / "assets"}) {
        for (const auto& entry : fs::directory_iterator(root)) {
            // The levels are truly copied because a file in them is overwritten below; through a
            // link that write would damage the real assets. The other entries are not changed, so
            // links are enough.
            if (entry.path().filename() == "levels") {
                fs::copy(entry.path(), assets / "levels", fs::copy_options::recursive);
            } else {
                fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
            }
        }
    }
    // The JSON stops after a comma and cannot be parsed. The temporary stream closes at the end of
    // the statement, so the text is on disk before the game starts.
    std::ofstream(assets / "levels" / "blocks" / "first_mine.json") << "{\"name\": \"first_mine\",";

    // --debug echoes the log, so the error line can be read.
    auto report = Report("--debug --seconds 20 --seed 3 --autoplay --skip-title", "broken",
                         "DEEPRUN_ASSETS=" + (dir / "assets").string());
    std::istringstream lines(lastOut);
    // Counts lines, not occurrences: the file may be named twice in one line, but a second line
    // about it fails the test.
    int mentions = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("first_mine.json") != std::string::npos) ++mentions;
    }
    EXPECT_EQ(mentions, 1) << lastOut;
    EXPECT_GE(report["log"]["error"].get<int>(), 1);
    EXPECT_GT(report["distance"].get<double>(), 0.0) << "the other blocks still make a run";
}

}  // namespace
