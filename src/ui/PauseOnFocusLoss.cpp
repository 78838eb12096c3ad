/*
 * Listens for focus changes while enabled, and on a loss pushes the pause view if a run is being
 * played and no pause view is active yet.
 */
#include "ui/PauseOnFocusLoss.hpp"

#include "game/GameManager.hpp"
#include "platform/core/Application.hpp"
#include "ui/GameAccess.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIManager.hpp"

void PauseOnFocusLoss::OnEnable() {
    // A negative id means not registered, so enabling twice adds just one listener.
    if (m_listener >= 0) return;
    // The callback holds a reference that it checks on each call, not a bare this pointer.
    dr::Ref<PauseOnFocusLoss> self(this);
    m_listener = dr::Application::AddFocusListener([self](bool focused) {
        if (PauseOnFocusLoss* p = self.Get()) p->OnFocusChanged(focused);
    });
}

void PauseOnFocusLoss::OnDisable() {
    if (m_listener < 0) return;
    dr::Application::RemoveFocusListener(m_listener);
    m_listener = -1;
}

void PauseOnFocusLoss::OnFocusChanged(bool focused) {
    if (focused) return;
    const GameManager* gm = ui::FindGameManager();
    if (!gm || gm->State() != GameState::Playing) return;
    UIManager& manager = UIManager::instance();
    for (const auto& view : manager.activeViews()) {
        if (dynamic_cast<UIGamePause*>(view.Get())) return;
    }
    manager.PushView<UIGamePause>();
}
