/*
 * Checks that a completed mission's reward is paid exactly once, whether its own button or the
 * restart comes first. SetUp gives the profile 10 coins and three missions, only the second at its
 * target, and saves it. Each expected balance is therefore 10 plus that one reward, compared in
 * memory and in the saved copy.
 */
#include <string>

#include "ScreenTestSupport.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "ui/screens/UIResult.hpp"
#include "util/UtilString.hpp"

namespace {

using screen_test::ScreenTest;

// Three active missions of the shipped table; the second one is complete.
class Result : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (int id : {1, 2, 3}) {
            const int target = TBManager::instance().GetMission(id)->targetAmount;
            user().missionGroup.missionDatas.Add(id, MissionData(id, id == 2 ? target : 0));
        }
        user().coin = 10;
        DataManager::instance().SaveData();
    }
    static int Reward(int id) { return TBManager::instance().GetMission(id)->rewardCoin; }
    static bool Active(const std::string& name) {
        dr::GameObject* go = dr::UI::FindByName(name);
        // A missing object counts as inactive. activeInHierarchy is also false when a parent is
        // hidden, which activeSelf would not show.
        return go && go->activeInHierarchy();
    }
};

TEST_F(Result, OnlyTheCompletedMissionOffersItsRewardAndPaysItOnce) {
    UIResult& result = Push<UIResult>();
    ASSERT_EQ(result.missionItems.size(), 3u);
    // Rows count from 0 and mission ids from 1, so row 1 is mission 2, the completed one.
    for (int row : {0, 1, 2}) {
        UIResultMissionItem& item = *result.missionItems[row];
        const bool done = row == 1;
        SCOPED_TRACE(row);
        EXPECT_TRUE(item.gameObject().activeSelf());
        EXPECT_EQ(item.success->activeSelf(), done);
        EXPECT_EQ(item.fail->activeSelf(), !done);
        EXPECT_EQ(item.rewardSuccessBtn->activeSelf(), done);
        EXPECT_EQ(item.rewardFailBtn->activeSelf(), !done);
        EXPECT_EQ(Active("RewardButton" + std::to_string(row)), done);
    }

    Tap("RewardButton1");
    EXPECT_EQ(user().coin, 10 + Reward(2));
    EXPECT_FALSE(result.missionItems[1]->rewardBtn->gameObject().activeSelf());
    EXPECT_EQ(result.coin->text(), UtilString::GetComma(10 + Reward(2)));
    // Claiming takes the mission out of the group, so the later press and the restart find nothing
    // to pay.
    EXPECT_FALSE(user().missionGroup.IsExist(2));

    // A second press of the same handler and the restart pay nothing more.
    result.missionItems[1]->rewardBtn->onClick.Invoke();
    Tap("ResultRestartButton");
    Frames(40);
    EXPECT_EQ(user().coin, 10 + Reward(2));
    EXPECT_EQ(Saved().coin, 10 + Reward(2));
}

TEST_F(Result, RestartPaysAnUnclaimedRewardAndLocksItself) {
    UIResult& result = Push<UIResult>();
    Tap("ResultRestartButton");
    EXPECT_TRUE(result.isRestartClick());
    EXPECT_EQ(user().coin, 10 + Reward(2)) << "paid before the loading overlay";
    EXPECT_EQ(Saved().coin, 10 + Reward(2));
    // Called directly, without going through the button, so the handler itself has to refuse the
    // second restart.
    result.OnRestartClick();
    EXPECT_EQ(DataManager::instance().user().coin, 10 + Reward(2));
    // The restart routine takes the view off the stack after 1.5 s.
    Frames(100);
    EXPECT_EQ(views_->GetCount(), 0);
}

TEST_F(Result, RefreshingKeepsOneHandlerPerRewardButton) {
    UIResult& result = Push<UIResult>();
    // One push and four refreshes fill the rows five times; a handler added each time without
    // clearing would leave 5 listeners, not 1.
    for (int i = 0; i < 4; ++i)
        result.ShowView(false);
    EXPECT_FALSE(result.isRestartClick());
    for (int row : {0, 1, 2})
        EXPECT_EQ(result.missionItems[row]->rewardBtn->onClick.ListenerCount(), 1u) << row;
}

}  // namespace
