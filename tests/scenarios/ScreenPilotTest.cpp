// The built-in pilot plays through the screens by their buttons: it restarts from the result
// screen, collects rewards, shops with its coins every few results, and replays exactly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRun.hpp"

namespace {

using nlohmann::json;

class ScreenPilot : public scenario::ScratchFolder {
  protected:
    json Autoplay(const std::string& tag, int seed, double seconds) {
        auto r = scenario::Deeprun("--headless --skip-title --autoplay --seed " +
                                   std::to_string(seed) + " --seconds " + std::to_string(seconds) +
                                   " --data-dir " + Path(tag) + " --report " + Path(tag + ".json"));
        EXPECT_EQ(r.exitCode, 0) << r.out;
        json report = ReadJson(tag + ".json");
        for (auto it = report.begin(); it != report.end();)
            it = it.key().rfind("wall", 0) == 0 ? report.erase(it) : std::next(it);
        return report;
    }
};

TEST_F(ScreenPilot, ManyRunsThroughTheScreensReplayExactlyAndSpendTheCoins) {
    const json a = Autoplay("a", 1, 900.0);
    const json b = Autoplay("b", 1, 900.0);
    EXPECT_EQ(a.dump(), b.dump());

    ASSERT_GE(a["runs"].get<int>(), 3) << a.dump(2);
    // It only pressed buttons that were on screen.
    EXPECT_EQ(a["log"]["warning"], 0);
    EXPECT_EQ(a["log"]["error"], 0);
    // Shopping: ammunition bought, and with enough coins a second submarine, which it then flies.
    const json& profile = a["profile"];
    EXPECT_GT(profile["bullets"].get<int>(), 0) << profile.dump(2);
    EXPECT_GT(profile["submarines"].size(), 1u) << profile.dump(2);
    EXPECT_EQ(profile["selectMarineId"], profile["submarines"].back());
    // Collected rewards make room for new missions; the three rows are always filled.
    EXPECT_EQ(profile["missions"].size(), 3u);
}

}  // namespace
