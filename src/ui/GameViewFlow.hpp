#pragma once
// The views that follow the game controller's announcements: the start menu after the intro and
// after a restart, the run's controls, the result, and the back key's pause or settings.
#include "game/GameEvents.hpp"

class UIManager;

class GameViewFlow final : public GameEventListener {
  public:
    explicit GameViewFlow(UIManager& views) : m_views(views) {}

    void OnGameEvent(GameEvent event) override;
    dr::Transform* TextRoot() override;

  private:
    UIManager& m_views;
};
