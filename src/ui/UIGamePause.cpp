/*
 * Freezes the run while the pause view is open and offers resume, restart and quit. The first
 * ShowView stops the time and sets the Pause state; RemoveView, which the view stack calls, undoes
 * both, so resuming only has to ask UIManager for the removal.
 */
#include "ui/UIGamePause.hpp"

#include "game/GameManager.hpp"
#include "platform/core/Application.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "ui/GameAccess.hpp"
#include "ui/UILoading.hpp"
#include "ui/UIManager.hpp"

void UIGamePause::OnPlayClick() {
    UIManager::instance().RemoveView(this);
}

void UIGamePause::OnRestartClick() {
    if (dr::World::Get().Routines().IsRunning(m_restart)) return;
    // The overlay's fade and the wait below run on game time.
    dr::Time::timeScale(1.f);
    m_restart = StartCoroutine(CoRestart());
}

void UIGamePause::OnExitClick() {
    dr::Application::Quit();
}

void UIGamePause::ShowView(bool isNew) {
    UIView::ShowView(isNew);
    // The stack passes false when a view above this one has closed; the game is already paused
    // then.
    if (!isNew) return;
    // Keyboard and pad: the resume button, pressed by Enter or pad A.
    if (dr::Button* first = GetComponentInChildren<dr::Button>()) {
        dr::EventSystem::Get().SetDefaultSelected(first);
    }
    dr::Time::timeScale(0.f);
    if (GameManager* gm = ui::FindGameManager()) gm->State(GameState::Pause);
}

void UIGamePause::HideView(bool isUpTransparent) {
    UIView::HideView(isUpTransparent);
}

void UIGamePause::RemoveView() {
    UIView::RemoveView();
    dr::Time::timeScale(1.f);
    if (GameManager* gm = ui::FindGameManager()) gm->State(GameState::Playing);
}

bool UIGamePause::OnBack() {
    return !dr::World::Get().Routines().IsRunning(m_restart);
}

dr::Routine UIGamePause::CoRestart() {
    if (UILoading* loading = UIManager::instance().loadingUI.Get()) loading->Show();
    // One second outlasts the overlay's 0.5 s fade, so the restart happens behind a fully opaque
    // overlay.
    co_await dr::WaitForSeconds{1.f};
    if (GameManager* gm = ui::FindGameManager()) gm->GameRestart();
    co_await dr::NextFrame{};
}
