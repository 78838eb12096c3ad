/*
 * Repeats the cycle of result screen and restart and checks that the fifth pass requests one
 * advert and sets the counter back to 0.
 */
#include "ScreenTestSupport.hpp"
#include "ads/AdMobManager.hpp"
#include "game/GameManager.hpp"
#include "ui/screens/UIResult.hpp"

namespace {

using screen_test::ScreenTest;

class Interstitial : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        game_ = dr::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Frames();
    }
    // A game over followed by the result screen's restart.
    void FinishedRunRestarted() {
        views_->RemoveAll();
        Push<UIResult>();
        Tap("ResultRestartButton");
        // At 60 frames a second this is about 1.67 s, enough for the restart routine, which takes
        // the view off the stack after 1.5 s.
        Frames(100);
    }
    GameManager* game_ = nullptr;
};

TEST_F(Interstitial, EveryFifthRestartFromTheResultScreenAsksForOneAdvert) {
    for (int run = 1; run <= 4; ++run) {
        FinishedRunRestarted();
        EXPECT_EQ(game_->interstialCount(), run);
        EXPECT_EQ(AdMobManager::instance().interstialRequestCount(), 0);
    }
    FinishedRunRestarted();
    EXPECT_EQ(AdMobManager::instance().interstialRequestCount(), 1);
    EXPECT_EQ(game_->interstialCount(), 0) << "counting starts again";

    // Refreshing the result screen (a shop closed above it) does not count.
    views_->RemoveAll();
    UIResult& result = Push<UIResult>();
    // The push already counted 1; passing false marks a refresh, so the count must not reach 2.
    result.ShowView(false);
    EXPECT_EQ(game_->interstialCount(), 1);
}

}  // namespace
