/*
 * Checks what the start screen shows from the profile, first when it is opened and then when it
 * comes back to the front after a purchase in the shop. The profile is filled in before the screen
 * is pushed, so the labels must be read from it on opening.
 */
#include <string>

#include "ScreenTestSupport.hpp"
#include "platform/ui/Text.hpp"
#include "tables/UtilLocal.hpp"
#include "ui/screens/UIShop.hpp"
#include "ui/screens/UIStart.hpp"
#include "util/UtilString.hpp"

namespace {

using screen_test::ScreenTest;

class Start : public ScreenTest {};

TEST_F(Start, ShowsTheUnreceivedMissionsInOrderAndTheProfile) {
    for (int id : {4, 5, 6, 7})
        user().missionGroup.missionDatas.Add(id, MissionData(id, id));
    // A received mission is left out and the later ones move up, so ids 4, 5, 6 and 7 fill the
    // three rows with 4, 6 and 7.
    user().missionGroup.missionDatas.Find(5)->isRecv = true;
    user().stagePlay.bestScore = 12.2f;
    user().stagePlay.lastScore = 12.f;
    user().coin = 1234;
    user().SetProjectileAmount(1, 50);
    user().SetProjectileAmount(2, 0);

    UIStart& start = Push<UIStart>();
    const int shown[] = {4, 6, 7};
    for (int row = 0; row < 3; ++row) {
        const MissionData& mission = *user().missionGroup.missionDatas.Find(shown[row]);
        SCOPED_TRACE(row);
        ASSERT_TRUE(start.missionItems[row]->gameObject().activeSelf());
        EXPECT_EQ(start.missionItems[row]->desc->text(), mission.GetDesc());
        EXPECT_EQ(start.missionItems[row]->cur->text(), std::to_string(mission.cur));
    }
    EXPECT_EQ(start.submarineName->text(), UtilLocal::Get(201));
    // Scores are rounded up to whole numbers: 12.2 is shown as 13, while 12.0 stays 12.
    EXPECT_EQ(start.bestScore->text(), "13");
    EXPECT_EQ(start.lastScore->text(), "12");
    EXPECT_EQ(start.coin->text(), "1,234");
    EXPECT_EQ(start.bulletAmount->text(), "50");
    EXPECT_EQ(start.rocketAmount->text(), "0");
    EXPECT_FALSE(start.autoEnable->activeSelf());
    EXPECT_TRUE(start.autoDisable->activeSelf());
    EXPECT_FALSE(start.noMission->activeSelf());
}

TEST_F(Start, ClosingTheShopRefreshesCoinsAndAmmunition) {
    user().coin = 500;
    UIStart& start = Push<UIStart>();
    Tap("GotoAutoButton");
    ASSERT_NE(dynamic_cast<UIShop*>(views_->GetFrontView()), nullptr);
    // The button opens the shop at the automatic fire item; the wait lets the list stop moving
    // before the buy button is tapped.
    Frames(40);
    Tap("BuyProjectile3");
    ASSERT_EQ(user().GetProjectileAmount(3), 1);
    // The start screen was covered and not rebuilt, so its labels have to be refreshed when it
    // returns to the front.
    views_->Back();
    Frames();
    EXPECT_EQ(views_->GetFrontView(), &start);
    EXPECT_EQ(start.coin->text(), UtilString::GetComma(user().coin));
    EXPECT_TRUE(start.autoEnable->activeSelf());
    EXPECT_FALSE(start.autoDisable->activeSelf());
}

}  // namespace
