// The screens driven by name, headless: the back key on every screen, the result screen's
// rewards and restart, the interstitial after five result restarts, buying in the shop, a new
// submarine in the world, and settings that outlive the program.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramRun.hpp"
#include "profile/MissionData.hpp"
#include "profile/SaveFile.hpp"
#include "profile/User.hpp"

namespace {

using nlohmann::json;

// With seed 25 a submarine that only climbs is dead before 40 s; its result screen is up by 50 s.
constexpr const char* kDeathRun = "--seed 25 --skip-title";
// The hold is never released, so the submarine climbs until it dies and the result screen opens
// without further input.
constexpr const char* kStartAndClimb = "1 tap StartButton\n1.5 hold ClimbButton\n";
constexpr double kResultUp = 50.0;

// Each Run is a program of its own, and runs that name the same data folder share a profile.
// Between two runs a test can load that profile, change it and save it back, so it reaches a rare
// state without playing towards it.
class ScreenFlow : public scenario::ScratchFolder {
  protected:
    // Runs the program on the data folder `data` (kept between runs) with an input script.
    json Run(const std::string& data, const std::string& script, double seconds,
             const std::string& extra = kDeathRun) {
        // The counter keeps the script and the report of each run apart even on the same data
        // folder: "kept" gives kept0 and then kept1, while the profile stays in "kept".
        const std::string tag = data + std::to_string(runs++);
        Write(tag + ".txt", script);
        auto r = scenario::Deeprun("--headless " + extra + " --seconds " + std::to_string(seconds) +
                                   " --data-dir " + Path(data) + " --input " + Path(tag + ".txt") +
                                   " --report " + Path(tag + ".json"));
        // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
        // here and the test goes on with whatever report there is.
        EXPECT_EQ(r.exitCode, 0) << r.out;
        lastOut = r.out;
        return ReadJson(tag + ".json");
    }
    // The time is written with six decimals, so At(50, "back") gives "50.000000 back" and a line
    // break.
    static std::string At(double seconds, const std::string& what) {
        return std::to_string(seconds) + " " + what + "\n";
    }
    SaveFile Save(const std::string& data) const {
        return SaveFile(Path(data) + "/zzzz_False.txt", false);
    }
    // Makes the first run's profile (a real first start), then edits it before the next run.
    template <class Edit>
    void PrepareProfile(const std::string& data, Edit edit) {
        // One second without input is enough for the program to save a first profile. The report
        // is passed on to the edit, which can look up things the profile alone does not show, such
        // as a mission's target.
        const json first = Run(data, "", 1.0);
        SaveFile::LoadResult loaded = Save(data).Load();
        // A failed ASSERT leaves only this function; the calling test carries on but is marked as
        // failed.
        ASSERT_EQ(loaded.status, SaveFile::LoadStatus::Loaded);
        edit(loaded.user, first);
        ASSERT_TRUE(Save(data).Save(loaded.user));
    }
    // A profile whose first mission is done (its reward is waiting) or not.
    void ProfileWithFirstMission(const std::string& data, bool done) {
        PrepareProfile(data, [&](User& user, const json& first) {
            const json& mission = first["profile"]["missions"][0];
            // Find gives a pointer into the loaded user, so setting cur below changes the profile
            // that is about to be saved.
            MissionData* m = user.missionGroup.missionDatas.Find(mission["id"].get<int>());
            ASSERT_NE(m, nullptr);
            // Progress equal to the target makes the mission done with its reward still unpaid; 0
            // puts it back to the beginning.
            m->cur = done ? mission["target"].get<int>() : 0;
            firstMissionId = mission["id"].get<int>();
        });
    }
    static bool HasMission(const json& report, int id) {
        for (const json& m : report["profile"]["missions"])
            if (m["id"] == id) return true;
        return false;
    }

    // Set anew by each ProfileWithFirstMission, so after several calls it holds the id from the
    // last one.
    int firstMissionId = 0;

    int runs = 0;
    std::string lastOut;
};

TEST_F(ScreenFlow, TheBackKeyOnTheResultShopAndSettingsScreens) {
    struct Case {
        std::string script;
        const char* state;
        std::vector<std::string> views;
    };
    const std::string result = kStartAndClimb;
    // Each case gives the script, the expected game state, and the open views from the bottom one
    // up, so an overlay comes after the screen it covers.
    const Case cases[] = {
        // After a run the back key opens the settings over the result, and closes them again.
        {result + At(kResultUp, "back"), "GameOver", {"UIResult", "UISettings"}},
        {result + At(kResultUp, "back") + At(kResultUp + 1, "back"), "GameOver", {"UIResult"}},
        {result + At(kResultUp, "tap ResultShopButton") + At(kResultUp + 1, "back"),
         "GameOver",
         {"UIResult"}},
        {result + At(kResultUp, "tap ResultSettingsButton"),
         "GameOver",
         {"UIResult", "UISettings"}},
        // The shop and the settings opened from the start screen close by the back key.
        {"1 tap ShopButton\n", "Menu", {"UIStart", "UIShop"}},
        {"1 tap ShopButton\n2 back\n", "Menu", {"UIStart"}},
        {"1 tap ShopButton\n2 tap BackButton\n", "Menu", {"UIStart"}},
        {"1 tap SettingsButton\n2 back\n", "Menu", {"UIStart"}},
        {"1 tap SettingsButton\n2 tap SettingsCloseButton\n", "Menu", {"UIStart"}},
        // A paused run: the back key resumes; its top bar back button likewise.
        {"1 tap StartButton\n3 tap PauseButton\n4 back\n", "Playing", {"UIGamePlay"}},
        {"1 tap StartButton\n3 tap PauseButton\n4 tap ResumeButton\n", "Playing", {"UIGamePlay"}},
        // Once a restart is under way, the back key does not stop it halfway.
        {"1 tap StartButton\n3 tap PauseButton\n4 tap PauseRestartButton\n4.3 back\n",
         "Menu",
         {"UIStart"}},
        {result + At(kResultUp, "tap ResultRestartButton") + At(kResultUp + 0.3, "back"),
         "Menu",
         {"UIStart"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The counter in the name gives every case a fresh data folder. The run lasts 53 s, which
        // leaves at least 2 s after the last input of the cases that wait for the result at 50 s.
        const json report = Run("back" + std::to_string(runs), c.script, kResultUp + 3);
        EXPECT_EQ(report["state"], c.state);
        // The list is compared as a JSON array, so an extra view or a different order fails as
        // well.
        EXPECT_EQ(report["views"], json(c.views));
    }
}

TEST_F(ScreenFlow, AMissionRewardIsPaidOnceWhetherCollectedOrLeftToTheRestart) {
    const std::string run = kStartAndClimb;
    const std::string restart = At(kResultUp + 2, "tap ResultRestartButton");
    // The button is tapped twice, one second apart, to show that a reward cannot be collected a
    // second time.
    const std::string collect =
        At(kResultUp, "tap RewardButton0") + At(kResultUp + 1, "tap RewardButton0");

    // The profile with the unfinished mission is the baseline: the same seed and the same input,
    // but no reward to pay.
    ProfileWithFirstMission("open", false);
    const json unpaid = Run("open", run + restart, kResultUp + 6);
    ProfileWithFirstMission("collect", true);
    // This run ends at 51.5 s, just after the second tap at 51 s and before any restart, so its
    // coins are those of the run and the collected reward alone.
    const json collectedOnly = Run("collect", run + collect, kResultUp + 1.5);
    ProfileWithFirstMission("both", true);
    const json collectedAndRestarted = Run("both", run + collect + restart, kResultUp + 6);
    ProfileWithFirstMission("left", true);
    const json leftToRestart = Run("left", run + restart, kResultUp + 6);

    // With the same seed and climb every profile earns the same coins in the run, so any
    // difference between the totals comes from the reward.
    const int runCoins = unpaid["profile"]["coin"].get<int>();
    const int withReward = collectedOnly["profile"]["coin"].get<int>();
    EXPECT_GT(withReward, runCoins) << "the tap pays the reward";
    EXPECT_EQ(collectedAndRestarted["profile"]["coin"], withReward) << "the restart pays no more";
    EXPECT_EQ(leftToRestart["profile"]["coin"], withReward) << "the restart pays what is left";
    // The total has to be on disk too, not just in the report of the program that has ended.
    EXPECT_EQ(Save("both").Load().user.coin, withReward);
    for (const json* report : {&collectedAndRestarted, &leftToRestart}) {
        EXPECT_EQ((*report)["state"], "Menu");
        EXPECT_EQ((*report)["views"], json::array({"UIStart"}));
        EXPECT_FALSE(HasMission(*report, firstMissionId)) << "a paid mission makes room";
    }
    EXPECT_TRUE(HasMission(unpaid, firstMissionId));
    // The second tap found no button: the row's button went away with its reward.
    EXPECT_EQ(collectedOnly["log"]["warning"], 1) << lastOut;
}

TEST_F(ScreenFlow, EveryFifthResultRestartShowsAnInterstitialAndPauseRestartsNever) {
    // The pilot restarts from the result screen after every run.
    const json played = Run("auto", "", 900.0, "--seed 3 --skip-title --autoplay");
    // Every run of the pilot ends in one restart from the result screen, so the number of runs
    // also counts those restarts. With 7 runs, 7 / 5 = 1 interstitial is due and the counter
    // stands at 7 % 5 = 2.
    const int results = played["runs"].get<int>();
    ASSERT_GE(results, 5) << played.dump(2);
    EXPECT_EQ(played["ads"]["interstitialsRequested"], results / 5);
    EXPECT_EQ(played["ads"]["interstitialsShown"], results / 5);
    EXPECT_EQ(played["interstialCount"], results % 5);

    std::string script;
    // Six rounds are one more than the five that would bring an interstitial from the result
    // screen. Round i begins at 1 + 5i seconds, so the last restart is tapped at 28 s and has 5 s
    // to finish.
    for (int i = 0; i < 6; ++i) {
        const double t = 1.0 + 5.0 * i;
        script += At(t, "tap StartButton") + At(t + 1, "tap PauseButton") +
                  At(t + 2, "tap PauseRestartButton");
    }
    const json paused = Run("pause", script, 33.0);
    EXPECT_EQ(paused["state"], "Menu") << lastOut;
    // A tap that finds no button logs a warning, so zero warnings prove that all six pause
    // restarts took place.
    EXPECT_EQ(paused["log"]["warning"], 0) << lastOut;
    EXPECT_EQ(paused["ads"]["interstitialsRequested"], 0);
    EXPECT_EQ(paused["interstialCount"], 0);
}

TEST_F(ScreenFlow, TheShopSellsAmmunitionForCoinsAndNothingWithoutThem) {
    struct Case {
        int coin;
        std::string script;
        int bulletPacks;  // in packs of one purchase
        bool rockets;
    };
    // The hold from 2 s to 2.9 s lasts 0.9 s, with room for purchases at 0.4, 0.6 and 0.8 s, which
    // makes 3 packs. Releasing it before 1.0 s keeps a fourth one out.
    const Case cases[] = {
        {100000, "1 tap ShopButton\n2 tap BuyProjectile1\n", 1, false},
        {100000, "1 tap ShopButton\n2 tap BuyProjectile1\n2.5 tap BuyProjectile2\n", 1, true},
        // Held, the button buys again after 0.4 s and then every 0.2 s; the release buys nothing.
        {100000, "1 tap ShopButton\n2 hold BuyProjectile1\n2.9 release BuyProjectile1\n", 3, false},
        {0, "1 tap ShopButton\n2 tap BuyProjectile1\n2.5 tap BuyProjectile2\n", 0, false},
    };
    // The pack size is learned from the first case and not written down here. That case must
    // therefore remain a single purchase, as the later ones are measured by it.
    int pack = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string data = "shop" + std::to_string(runs);
        PrepareProfile(data, [&](User& user, const json&) { user.coin = c.coin; });
        const json report = Run(data, c.script, 4.0);
        const json& profile = report["profile"];
        const int bullets = profile["bullets"].get<int>();
        if (pack == 0) pack = bullets;
        EXPECT_GT(pack, 0);
        EXPECT_EQ(bullets, pack * c.bulletPacks);
        EXPECT_EQ(profile["rockets"].get<int>() > 0, c.rockets);
        // Both sides are truth values: the coins must have gone down exactly when the case buys
        // something. Without coins nothing is bought and the total stays at 0.
        EXPECT_EQ(profile["coin"].get<int>() < c.coin, c.bulletPacks > 0);
        const User saved = Save(data).Load().user;
        EXPECT_EQ(saved.coin, profile["coin"].get<int>()) << "every purchase is saved";
    }
}

TEST_F(ScreenFlow, HoldingABuyButtonStopsAtTheMaximumWithinOnePack) {
    // The limits and prices come from the game's own table, so a change of balance there does not
    // break this test.
    std::ifstream in(std::string(DEEPRUN_SOURCE_DIR) + "/assets/tables/projectile.json");
    const json table = json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_array());
    for (const json& row : table) {
        if (row["projectileType"] == "AutoFire") continue;
        const int id = row["Id"].get<int>();
        SCOPED_TRACE(id);
        const std::string data = "max" + std::to_string(id);
        // The coins must outlast the purchases; if they ran out first, the owned amount would stop
        // short of the maximum.
        constexpr int kCoins = 1000000;
        PrepareProfile(data, [&](User& user, const json&) { user.coin = kCoins; });
        const std::string button = "BuyProjectile" + std::to_string(id);
        // Long enough to reach any maximum of the table at one purchase every 0.2 s.
        const double holdSeconds =
            1.0 + 0.2 * (row["maxAmount"].get<int>() / row["priceAmount"].get<int>() + 2);
        // The hold counts whole packs and adds two as a reserve. A maximum of 100 in packs of 30,
        // for instance, gives 100 / 30 = 3, plus 2, so 5 steps of 0.2 s and 1 s for the start: 2 s
        // in all.
        const json report = Run(data,
                                "1 tap ShopButton\n2 hold " + button + "\n" +
                                    At(2.0 + holdSeconds, "release " + button),
                                3.0 + holdSeconds);
        const int owned = report["profile"][id == 1 ? "bullets" : "rockets"].get<int>();
        const int max = row["maxAmount"].get<int>();
        const int pack = row["priceAmount"].get<int>();
        // Buying goes on while the amount is below the maximum, and the last pack is not cut
        // short. With a maximum of 100 and packs of 30 it goes from 90 to 120 and stops, which is
        // under 130.
        EXPECT_GE(owned, max);
        EXPECT_LT(owned, max + pack);
        // The profile starts without ammunition, so the owned amount divided by the pack size is
        // the number of purchases, and each must have cost the full price.
        EXPECT_EQ(report["profile"]["coin"], kCoins - owned / pack * row["price"].get<int>());
    }
}

TEST_F(ScreenFlow, ABoughtOrEquippedSubmarineReplacesTheOneInTheWorld) {
    const json base = Run("base", "1 tap StartButton\n", 3.0);
    // The health of the first submarine serves as the reference by which the cases below tell
    // which one is in the world.
    const int baseHealth = base["player"]["maxHealth"].get<int>();
    struct Case {
        std::string script;
        int selected;
        std::vector<int> owned;
    };
    const std::string buy = "1 tap ShopButton\n2 tap BuySubmarine2\n3 back\n";
    // The first case never starts a run, so the submarine must already have changed while the menu
    // is showing. The last one buys 2 and then equips 1 again, which must bring the first one
    // back.
    const Case cases[] = {
        {buy, 2, {1, 2}},
        {buy + "4 tap StartButton\n", 2, {1, 2}},
        {buy + "4 tap ShopButton\n5 tap EquipSubmarine1\n6 back\n7 tap StartButton\n", 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string data = "sub" + std::to_string(runs);
        PrepareProfile(data, [](User& user, const json&) { user.coin = 100000; });
        const json report = Run(data, c.script, 9.0);
        EXPECT_EQ(report["profile"]["selectMarineId"], c.selected);
        EXPECT_EQ(report["profile"]["submarines"], json(c.owned));
        const int health = report["player"]["maxHealth"].get<int>();
        if (c.selected == 1) {
            EXPECT_EQ(health, baseHealth);
        } else {
            EXPECT_NE(health, baseHealth) << "the world holds the new submarine";
        }
        // The selection is read from the file as well, so the next start flies the same submarine.
        EXPECT_EQ(Save(data).Load().user.submarineGroup.selectMarineId, c.selected);
    }
}

TEST_F(ScreenFlow, SettingsTogglesOutliveTheProgram) {
    // Every switch is tapped once, which flips it from whatever it was. The same script therefore
    // turns everything off on the first use and back on with the second.
    const std::string toggleAll =
        "1 tap SettingsButton\n2 tap BgmToggle\n2.5 tap SfxToggle\n3 tap HandToggle\n"
        "3.5 tap VibrationToggle\n4 tap SettingsCloseButton\n";
    const json first = Run("kept", toggleAll, 5.0);
    EXPECT_EQ(first["log"]["warning"], 0) << lastOut;

    // A new start of the program on the same data folder, and a fresh one beside it.
    const std::string openSettings = "1 tap SettingsButton\n2 tap SettingsCloseButton\n";
    // Opening and closing the settings presses two buttons, which click if sounds are on. The
    // fresh profile shows that the clicks do come, so their absence in the other run is due to the
    // saved setting.
    const json kept = Run("kept", openSettings, 3.0);
    const json fresh = Run("fresh", openSettings, 3.0);
    EXPECT_FALSE(kept["music"]["playing"].get<bool>());
    EXPECT_TRUE(fresh["music"]["playing"].get<bool>());
    EXPECT_FALSE(kept["profile"]["isRightHandUI"].get<bool>());
    EXPECT_TRUE(fresh["profile"]["isRightHandUI"].get<bool>());
    // A sound that was never played may have no entry, so the lookup falls back to 0.
    EXPECT_EQ(kept["sounds"].value("click", 0), 0) << kept["sounds"].dump();
    EXPECT_GT(fresh["sounds"].value("click", 0), 0) << fresh["sounds"].dump();
    // The fallback of -1 makes a missing key fail the check; with 0 it would pass as a setting
    // that was switched off.
    const json prefs = ReadJson("kept/prefs.json");
    for (const char* key : {"bgm_key", "sfx_key", "vibration_key"})
        EXPECT_EQ(prefs.value(key, -1), 0) << key;

    // Toggled again, everything is back on.
    Run("kept", toggleAll, 5.0);
    // The result is read in yet another start, so the switches must have been saved as on and not
    // merely changed in the running program.
    const json back = Run("kept", openSettings, 3.0);
    EXPECT_TRUE(back["music"]["playing"].get<bool>());
    EXPECT_TRUE(back["profile"]["isRightHandUI"].get<bool>());
    EXPECT_GT(back["sounds"].value("click", 0), 0);
}

}  // namespace
