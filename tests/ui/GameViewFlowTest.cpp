#include <optional>
#include <string>

#include "ViewTestSupport.hpp"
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
class GameViewFlowTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        data_.emplace("viewflow");
        dr::GameObject& canvas = MakeCanvas();
        manager_ = canvas.AddComponent<UIManager>();
        play_ = &BuildUIGamePlay(canvas);
        pause_ = &BuildUIGamePause(canvas);
        manager_->RegisterView(*play_);
        manager_->RegisterView(*pause_);
        top_ = &BuildUITop(canvas);
        manager_->topUI = top_;
        gm_ = dr::GameObject::Create("GameManager")->AddComponent<GameManager>();
        player_ = dr::GameObject::Create("Submarine")->AddComponent<Player>();
        gm_->Player(player_);
        Frames();
    }
    void TearDown() override {
        ViewTest::TearDown();
        dr::Application::Reset();
        data_.reset();
    }
    static void PressBack() {
        dr::Input::InjectKey("Escape", true);
        Frames();
        dr::Input::InjectKey("Escape", false);
        Frames();
    }
    std::optional<PrivateDataFolder> data_;
    UIManager* manager_ = nullptr;
    UIGamePlay* play_ = nullptr;
    UIGamePause* pause_ = nullptr;
    UITop* top_ = nullptr;
    GameManager* gm_ = nullptr;
    Player* player_ = nullptr;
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
