/*
 * Changes the player, the game controller and the profile, steps frames, and reads what the run's
 * views then show. Displayed values are refreshed by frames, so Frames() comes between such a
 * change and its checks. Leaving the pause and releasing a control must work at once and are
 * checked without a frame in between. The pause tests follow the view stack, the time scale and
 * the game state together, since a pause has to change and restore them as one.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "RunViewsTest.hpp"
#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "platform/core/Application.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/ui/UI.hpp"
#include "profile/GlobalValue.hpp"
#include "ui/HudBuilders.hpp"
#include "ui/PauseOnFocusLoss.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UITop.hpp"

namespace {

// The run's interface with a game controller and a submarine in the scene, the profile in a
// private data folder.
class GameHudTest : public RunViewsTest {
  protected:
    GameHudTest() : RunViewsTest("hud") {}
    void SetUp() override {
        RunViewsTest::SetUp();
        // The play view goes on the view stack, while the top bar is shown on its own and does not
        // count there: with the pause open the stack holds two views.
        manager_->PushView<UIGamePlay>();
        top_->ShowUI();
        Seconds(0.5f);
    }
};

TEST_F(GameHudTest, ShieldControlsAppearOnlyAtFullEnergy) {
    struct Case {
        float energy;
        bool offered;
    };
    // 99.9 is still too little, and the step from 100 down to 50 shows that the controls are
    // withdrawn again.
    for (const Case c :
         {Case{0.f, false}, Case{99.9f, false}, Case{100.f, true}, Case{50.f, false}}) {
        player_->shieldEnegry(c.energy);
        Frames();
        EXPECT_EQ(play_->rightShield->activeSelf(), c.offered) << c.energy;
        // Stays hidden even at 100, as the shield is offered on one side only.
        EXPECT_FALSE(play_->leftShield->activeSelf()) << c.energy;
        EXPECT_EQ(top_->ShieldBut->interactable(), c.offered) << c.energy;
        EXPECT_EQ(top_->fullCanTouch->activeSelf(), c.offered) << c.energy;
        EXPECT_EQ(top_->fullCannTouchShinyEffect->enabled(), c.offered) << c.energy;
        EXPECT_EQ(top_->fullCanTochTweenAnim->isPlaying(), c.offered) << c.energy;
        // The bar takes the energy as a share of 100: 99.9 fills it to 0.999.
        EXPECT_NEAR(top_->shieldEnergyBar->fillAmount(), c.energy / 100.f, 1e-5f);
    }
}

TEST_F(GameHudTest, TopBarShowsTheDistanceTruncatedAndTurnsTheDepthArrow) {
    struct Case {
        float distance;
        const char* shown;
        float height, degrees;
    };
    // Rounding would turn 12.9 into 13 and 0.99 into 1. The heights -10, 0 and 10 give -45, 0 and
    // 45 degrees, and the negative angle reads back as -45, not as 315.
    for (const Case c : {Case{12.9f, "12", -10.f, -45.f}, Case{0.99f, "0", 0.f, 0.f},
                         Case{1234.5f, "1234", 10.f, 45.f}}) {
        gm_->distance = c.distance;
        player_->transform().position({0.f, c.height, 0.f});
        Frames();
        EXPECT_EQ(top_->distance->text(), c.shown);
        EXPECT_NEAR(top_->waterDepthArrow->transform().localEulerAngles().z, c.degrees, 1e-3f);
    }
    // Turned by someone else in between, the arrow keeps that turn about x and follows the
    // height about z again.
    dr::Transform& arrow = top_->waterDepthArrow->transform();
    arrow.localEulerAngles({30.f, 0.f, 0.f});
    player_->transform().position({0.f, 0.f, 0.f});
    Frames();
    EXPECT_NEAR(arrow.localEulerAngles().x, 30.f, 1e-3f);
    EXPECT_NEAR(arrow.localEulerAngles().z, 0.f, 1e-3f);
}

TEST_F(GameHudTest, CountersShowTheProfilesAmmunitionInBothLayouts) {
    struct Case {
        int bullets, rockets;
        const char *bulletText, *rocketText;
    };
    for (const Case c :
         {Case{0, 0, "0", "0"}, Case{250, 7, "250", "7"}, Case{12000, 99, "12000", "99"}}) {
        // Only the profile is changed; the views have to pick up the new counts by themselves on
        // the next frame.
        GlobalValue::Bullet(c.bullets);
        GlobalValue::Rocket(c.rockets);
        Frames();
        EXPECT_EQ(play_->bullet->text(), c.bulletText);
        EXPECT_EQ(play_->leftBullet->text(), c.bulletText);
        EXPECT_EQ(play_->rocket->text(), c.rocketText);
        EXPECT_EQ(play_->leftRocket->text(), c.rocketText);
    }
}

TEST_F(GameHudTest, PauseHoldsTheGameUntilItIsRemoved) {
    // Set first, because leaving the pause has to lead back to this state.
    gm_->State(GameState::Playing);
    ASSERT_TRUE(dr::UI::Tap("PauseButton"));
    Frames();
    EXPECT_EQ(manager_->GetFrontView(), pause_);
    EXPECT_EQ(dr::Time::timeScale(), 0.f);
    EXPECT_EQ(gm_->State(), GameState::Pause);
    Seconds(0.6f);
    // Time scale, state and front view are checked right after this call, so resuming must not
    // wait for a frame.
    manager_->Back();
    EXPECT_EQ(dr::Time::timeScale(), 1.f);
    EXPECT_EQ(gm_->State(), GameState::Playing);
    EXPECT_EQ(manager_->GetFrontView(), play_);
}

TEST_F(GameHudTest, LosingTheWindowFocusPausesOnlyARun) {
    auto* guard = dr::GameObject::Create("FocusGuard")->AddComponent<PauseOnFocusLoss>();
    struct Case {
        GameState state;
        bool paused;
    };
    // Playing has to come last: the pause view it opens stays in front and would make the check
    // fail for a state tried after it.
    for (const Case c : {Case{GameState::Menu, false}, Case{GameState::GameOver, false},
                         Case{GameState::Playing, true}}) {
        gm_->State(c.state);
        // The focus is lost and regained before a frame runs, so the pause must come from the loss
        // itself and outlast the return.
        dr::Application::SetFocused(false);
        dr::Application::SetFocused(true);
        Frames();
        EXPECT_EQ(manager_->GetFrontView() == pause_, c.paused) << GameStateName(c.state);
    }
    dr::Application::SetFocused(false);  // already paused: no second pause view
    dr::Application::SetFocused(true);
    // The play view and one pause view.
    EXPECT_EQ(manager_->GetCount(), 2);
    EXPECT_EQ(dr::Time::timeScale(), 0.f);  // and it does not resume by itself
    // Removes the guard, so that it does not answer focus changes beyond this test.
    dr::Destroy(&guard->gameObject());
}

TEST_F(GameHudTest, ReleasingAHeldControlStopsClimbingAtOnce) {
    play_->MoveUp();
    play_->FireGun();
    Frames();
    // Lets go of one of two held controls: climbing must stop without a frame in between, while
    // firing goes on.
    play_->MoveUpOff();
    EXPECT_FALSE(play_->isMoveUp);
    EXPECT_TRUE(play_->isFire);
    manager_->RemoveAll();  // game over: a finger still down must not carry into the next run
    EXPECT_FALSE(play_->isFire);
}

}  // namespace
