/*
 * Checks how missions are drawn, advanced, paid and loaded. Held missions sit in the live profile
 * of DataManager, keyed by id, while the mission table supplies each one's condition, target and
 * reward. Tests place missions with Give, then raise events, draw or claim, and look at
 * missionDatas. Saving is detected by whether the save file exists, so ForgetSave has to come
 * before a step when an earlier one has already saved.
 */
#include <gtest/gtest.h>

#include <set>

#include "ProfileTestSupport.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "profile/MIssionGroup.hpp"
#include "profile/ProfileJson.hpp"

namespace {

using profile_test::ProfileFixture;

class Missions : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // A fixed seed makes the random draws repeat from run to run.
        dr::Random::Seed(1234);
    }
    // Asks for the instance on each call instead of keeping a reference, so it stays right after a
    // reset.
    User& user() { return DataManager::instance().user(); }
    MIssionGroup& group() { return user().missionGroup; }
    // Adds straight to the profile, without a draw, a save or a look at the table. This is how a
    // test can hold a mission that has no row.
    void Give(int id, int cur) { group().missionDatas.Add(id, MissionData(id, cur)); }
    bool SavedSinceRemoved() { return dr::Files::Exists(SavePath()); }
    void ForgetSave() {
        dr::Files::Remove(SavePath());
        dr::Files::Remove(SaveFile::ForGame().BackupPath());
    }
};

TEST_F(Missions, CheckMissionDrawsThreeDistinctMissionsAndSavesOnce) {
    group().CheckMission();
    ASSERT_EQ(group().missionDatas.size(), 3u);
    std::set<int> ids;
    for (const auto& entry : group().missionDatas) {
        ids.insert(entry.key);
        EXPECT_EQ(entry.value.cur, 0);
        EXPECT_FALSE(entry.value.isRecv);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_TRUE(SavedSinceRemoved());

    ForgetSave();
    group().CheckMission();
    // With three missions held there is no free slot, so this draw has nothing to add.
    EXPECT_EQ(group().missionDatas.size(), 3u);
    EXPECT_FALSE(SavedSinceRemoved()) << "nothing added, nothing saved";
}

TEST_F(Missions, CheckMissionAddsWhatASmallTableHas) {
    // Two rows cannot fill three slots, so the draw has to stop at two instead of searching on.
    // Conditions are given as numbers here and as names in other tests; both are accepted.
    SetMissionTable(R"([{"Id": 4, "condition": 0, "targetAmount": 1},
                        {"Id": 8, "condition": 1, "targetAmount": 1}])");
    group().CheckMission();
    EXPECT_EQ(group().missionDatas.size(), 2u);
    EXPECT_TRUE(group().IsExist(4));
    EXPECT_TRUE(group().IsExist(8));
}

TEST_F(Missions, CompletedButUnpaidMissionsKeepTheirSlots) {
    // Mission 1 is at its target of 5 and mission 4 at its target of 3. Reaching the target does
    // not free a slot; that takes SetRecv.
    Give(1, 5);
    Give(4, 3);
    Give(5, 3);
    group().CheckMission();
    EXPECT_EQ(group().missionDatas.Keys(), (std::vector<int>{1, 4, 5}));
    EXPECT_FALSE(SavedSinceRemoved());
}

TEST_F(Missions, CountingEventsAdvanceEveryMatchingMissionUpToItsTarget) {
    Give(1, 0);  // KIllShark, 5
    Give(2, 0);  // KIllShark, 10
    Give(4, 0);  // DestroyBomb, 3
    group().KillShark();
    EXPECT_EQ(group().missionDatas.Find(1)->cur, 1);
    EXPECT_EQ(group().missionDatas.Find(2)->cur, 1);
    EXPECT_EQ(group().missionDatas.Find(4)->cur, 0);
    // With the call above this makes 11 sharks, so mission 1 stops at 5 and mission 2 at 10.
    for (int i = 0; i < 10; ++i)
        group().KillShark();
    EXPECT_EQ(group().missionDatas.Find(1)->cur, 5);
    EXPECT_EQ(group().missionDatas.Find(2)->cur, 10);

    // Each event reaches only its own condition.
    struct Event {
        int missionId;
        // A pointer to member lets one loop raise all the events.
        void (MIssionGroup::*raise)();
    } events[] = {{4, &MIssionGroup::DestroyBomb},   {5, &MIssionGroup::UseRocket},
                  {6, &MIssionGroup::UseShield},     {7, &MIssionGroup::CollectShield},
                  {8, &MIssionGroup::CollectMagnet}, {9, &MIssionGroup::CollectBullet},
                  {10, &MIssionGroup::PlayGame}};
    for (const auto& e : events) {
        // Starts all seven missions at 0 for each event, so a count on the wrong mission cannot
        // come from an earlier pass.
        group().missionDatas.clear();
        for (int id = 4; id <= 10; ++id)
            Give(id, 0);
        (group().*e.raise)();
        for (int id = 4; id <= 10; ++id) {
            EXPECT_EQ(group().missionDatas.Find(id)->cur, id == e.missionId ? 1 : 0)
                << "event of mission " << e.missionId << ", mission " << id;
        }
    }
    EXPECT_FALSE(SavedSinceRemoved()) << "events never save";
}

TEST_F(Missions, DistanceKeepsTheBestRunRoundedUpAndIsNotCapped) {
    Give(3, 0);  // Distance, 500
    // The metres are rounded up, 320.2 to 321. The shorter run of 300 changes nothing, and 650.5
    // gives 651 although the target is 500.
    const std::pair<float, int> runs[] = {{320.2f, 321}, {300.0f, 321}, {650.5f, 651}};
    for (const auto& [distance, expected] : runs) {
        group().Distance(distance);
        EXPECT_EQ(group().missionDatas.Find(3)->cur, expected) << distance;
    }
    group().Distance(900.0f);
    EXPECT_EQ(group().missionDatas.Find(3)->cur, 651) << "complete: no longer advances";
}

TEST_F(Missions, SetRecvPaysOnlyACompletedMission) {
    // Starting with coins shows that the reward is added to them: 250 and 100 make 350.
    user().coin = 250;
    Give(1, 4);  // 4 of 5, reward 100
    group().SetRecv(1, user());
    EXPECT_EQ(user().coin, 250);
    EXPECT_TRUE(group().IsExist(1));
    EXPECT_FALSE(SavedSinceRemoved());

    group().missionDatas.Find(1)->cur = 5;
    group().SetRecv(1, user());
    EXPECT_EQ(user().coin, 350);
    EXPECT_FALSE(group().IsExist(1));
    EXPECT_EQ(group().GetCountInProgress(), 0);
    EXPECT_TRUE(SavedSinceRemoved());

    ForgetSave();
    // The paid mission is gone, so a second claim finds nothing and pays nothing.
    group().SetRecv(1, user());
    EXPECT_EQ(user().coin, 350);
    EXPECT_FALSE(SavedSinceRemoved());
    // The reward is 0 for a mission no longer held, even though its table row still offers 100.
    EXPECT_EQ(group().GetReward(1), 0);
}

TEST_F(Missions, ANewMissionTakesThePaidMissionsPlace) {
    SetMissionTable(R"([{"Id": 1, "condition": "KIllShark", "targetAmount": 1, "rewardCoin": 5},
                        {"Id": 2, "condition": "KIllShark", "targetAmount": 1},
                        {"Id": 3, "condition": "KIllShark", "targetAmount": 1},
                        {"Id": 4, "condition": "KIllShark", "targetAmount": 1}])");
    Give(1, 1);
    Give(2, 0);
    Give(3, 0);
    // Paying mission 1 frees the first place and makes it a candidate again, while 2 and 3 are
    // still held and cannot be drawn twice.
    group().SetRecv(1, user());
    group().CheckMission();
    // Only 1 and 4 are candidates; whichever is drawn sits first.
    const auto keys = group().missionDatas.Keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_TRUE(keys[0] == 1 || keys[0] == 4);
    EXPECT_EQ(keys[1], 2);
    EXPECT_EQ(keys[2], 3);
    // Even if mission 1 is drawn again, it starts from 0 and not from its old progress.
    EXPECT_EQ(group().missionDatas.Find(keys[0])->cur, 0);
}

TEST_F(Missions, SavedMissionsWithoutARowAreDroppedOnReadWithAWarning) {
    User saved;
    saved.missionGroup.missionDatas.Add(2, MissionData(2, 3));
    saved.missionGroup.missionDatas.Add(99, MissionData(99, 1));
    saved.missionGroup.missionDatas.Add(98, MissionData(98, 0));
    // Writes the file directly, so the missions without a row reach the manager only by being
    // read.
    ASSERT_TRUE(SaveFile::ForGame().Save(saved));

    dr::LogCapture capture;
    DataManager& data = ResetDataManager();
    data.Init();
    EXPECT_EQ(data.user().missionGroup.missionDatas.Keys(), (std::vector<int>{2}));
    EXPECT_EQ(capture.Count(dr::LogLevel::Warning), 1u) << "one line for all of them";
    // The ids are listed in their saved order, not sorted.
    EXPECT_TRUE(capture.Contains("99, 98"));

    // Events and draws work on without it.
    data.user().missionGroup.KillShark();
    // Dropping two missions left two free slots, and the draw fills them up to three.
    data.user().missionGroup.CheckMission();
    EXPECT_EQ(data.user().missionGroup.missionDatas.size(), 3u);
}

TEST_F(Missions, MissionsWithoutARowNeverStopEvents) {
    // Added after reading, so it escapes the check made there; each call below has to pass over
    // it.
    Give(42, 0);
    group().KillShark();
    group().Distance(10.0f);
    group().SetRecv(42, user());
    EXPECT_EQ(group().missionDatas.Find(42)->cur, 0);
    EXPECT_EQ(group().GetReward(42), 0);
}

}  // namespace

#include "tables/LocalManager.hpp"

namespace {

TEST_F(Missions, DescriptionFillsInTheTarget) {
    LocalManager& local = LocalManager::instance();
    local.curLanguage(LocalManager::Language::En);
    // The text of mission 1 comes from string 301, and {0} stands for its target.
    local.SetStrings(
        {LocalManager::Row{{"Id", 301}, {"Kr", "상어 {0}마리 처치"}, {"En", "Kill {0} sharks"}}});
    EXPECT_EQ(MissionData(1, 0).GetDesc(), "Kill 5 sharks");
    // The table row returns the text with its placeholder; filling in the 5 is done by
    // MissionData.
    EXPECT_EQ(TBManager::instance().GetMission(1)->GetDesc(), "Kill {0} sharks");
    local.curLanguage(LocalManager::Language::Kr);
    // The language is looked up on each call, so a switch takes effect without setting the strings
    // again.
    EXPECT_EQ(MissionData(1, 0).GetDesc(), "상어 5마리 처치");
}

}  // namespace
