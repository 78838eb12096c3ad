#include <optional>
#include <string>

#include "RunViewsTest.hpp"
#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "game/text/HealthPercent.hpp"
#include "platform/core/Application.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"
#include "ui/HudBuilders.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UITop.hpp"

namespace {

// The views as the game controller's announcements move them: a controller, a submarine and
// the run's views, without the scene around them.
class GameViewFlowTest : public RunViewsTest {
  protected:
    GameViewFlowTest() : RunViewsTest("viewflow") {}
    static void PressBack() {
        dr::Input::InjectKey("Escape", true);
        Frames();
        dr::Input::InjectKey("Escape", false);
        Frames();
    }
};

TEST_F(GameViewFlowTest, ARunOpensItsControlsAndTheBackKeyPausesThenCloses) {
    gm_->Play();
    Frames();
    EXPECT_EQ(manager_->GetFrontView(), play_);
    EXPECT_EQ(manager_->GetCount(), 1);

    PressBack();
    EXPECT_EQ(manager_->GetFrontView(), pause_);
    EXPECT_EQ(manager_->GetCount(), 2);

    // With two views open the back key closes the front one instead of opening another.
    PressBack();
    Seconds(1.f);
    EXPECT_EQ(manager_->GetFrontView(), play_);
    EXPECT_EQ(manager_->GetCount(), 1);
}

TEST_F(GameViewFlowTest, EveryHitOnTheSubmarineShowsItsDamage) {
    dr::GameObject* readout = dr::GameObject::Create("Damage", &manager_->transform());
    auto* label = readout->AddComponent<dr::Text>();
    manager_->playerDamageText = readout->AddComponent<HealthPercent>();
    readout->SetActive(false);
    gm_->Play();
    Frames();

    player_->Damage(15);
    Frames();
    EXPECT_TRUE(readout->activeSelf());
    EXPECT_EQ(std::string(label->text()), "-15");
    EXPECT_EQ(player_->health, 85);
}

}  // namespace
