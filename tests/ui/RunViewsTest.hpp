/*
 * This fixture builds a run's interface once for the tests that share it: the views are registered
 * with the manager, the submarine is handed to the controller, and one frame runs before the test
 * body starts. The raw pointers refer to objects owned by the world and are valid only until
 * teardown resets it.
 */
#pragma once
// The run's views (play, pause, top bar) with a game controller and a submarine in the scene,
// the profile in a private data folder.
#include <optional>

#include "ViewTestSupport.hpp"
#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "platform/core/Application.hpp"
#include "ui/HudBuilders.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UITop.hpp"

class RunViewsTest : public ViewTest {
  protected:
    explicit RunViewsTest(const char* dataFolder) : dataFolder_(dataFolder) {}
    void SetUp() override {
        ViewTest::SetUp();
        // The folder is set up before anything that might read or write the profile is created.
        data_.emplace(dataFolder_);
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
        // The world is emptied while the private folder still exists, so scene objects are gone
        // before their data folder is.
        ViewTest::TearDown();
        dr::Application::Reset();
        data_.reset();
    }
    std::optional<PrivateDataFolder> data_;
    UIManager* manager_ = nullptr;
    UIGamePlay* play_ = nullptr;
    UIGamePause* pause_ = nullptr;
    UITop* top_ = nullptr;
    GameManager* gm_ = nullptr;
    Player* player_ = nullptr;

  private:
    const char* dataFolder_;
};
