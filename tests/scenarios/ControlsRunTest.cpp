// A player moves actions to other keys on the controls page; the next start plays with them,
// and a script, which names the game's own keys, plays the same whatever the data folder holds.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ProgramRun.hpp"

namespace {

class ControlsRun : public scenario::ScratchFolder {
  protected:
    nlohmann::json Play(const std::string& script, const std::string& tag, float seconds) {
        Write(tag + ".txt", script);
        const auto r = scenario::Deeprun("--headless --skip-title --seed 5 --seconds " +
                                         std::to_string(seconds) + " --data-dir " + Path("data") +
                                         " --input " + Path(tag + ".txt") + " --report " +
                                         Path(tag + ".json"));
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return ReadJson(tag + ".json");
    }
    nlohmann::json Controls() const {
        std::ifstream in(Path("data/controls.json"));
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(ControlsRun, KeysChosenOnTheControlsPageDriveTheNextStart) {
    // Settings, keys & gamepad: pause goes on P, climb on W.
    Play(
        "1 tap SettingsButton\n2 tap ControlsButton\n3 tap PauseKey\n3.5 key P down\n"
        "3.6 key P up\n4 tap ClimbKey\n4.5 key W down\n4.6 key W up\n",
        "choose", 5.f);
    const nlohmann::json controls = Controls();
    ASSERT_TRUE(controls.is_object());
    EXPECT_EQ(controls["actions"]["pause"]["key"], "P");
    EXPECT_EQ(controls["actions"]["climb"]["key"], "W");

    // The next start: P pauses the run.
    auto paused = Play("1 tap StartButton\n3 key P down\n3.1 key P up\n", "pause", 4.f);
    EXPECT_EQ(paused["state"], "Pause");

    // A script's Space is the climb, on whatever key it lies: the same run as with no choices.
    const std::string climb = "1 tap StartButton\n2 key Space down\n3.5 key Space up\n";
    auto moved = Play(climb, "climb-moved", 4.f);
    std::filesystem::remove(Path("data/controls.json"));
    auto plain = Play(climb, "climb-plain", 4.f);
    ASSERT_TRUE(moved["player"].is_object());
    EXPECT_EQ(moved["player"]["y"], plain["player"]["y"]);
    EXPECT_EQ(moved["distance"], plain["distance"]);
    auto sunk = Play("1 tap StartButton\n", "no-climb", 4.f);
    EXPECT_GT(plain["player"]["y"].get<double>(), sunk["player"]["y"].get<double>())
        << "Space climbed";
}

}  // namespace
