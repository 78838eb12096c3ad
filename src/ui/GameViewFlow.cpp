/*
 * Translates each game event into calls on the UIManager, which holds the views. The top bar and
 * the loading view are reached through references that may be empty, and their step is then
 * skipped.
 */
#include "ui/GameViewFlow.hpp"

#include "ui/UIGamePause.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UILoading.hpp"
#include "ui/UIManager.hpp"
#include "ui/UITop.hpp"
#include "ui/screens/UIResult.hpp"
#include "ui/screens/UISettings.hpp"
#include "ui/screens/UIStart.hpp"

void GameViewFlow::OnGameEvent(GameEvent event) {
    switch (event) {
        case GameEvent::Menu:
            m_views.PushView<UIStart>();
            break;
        case GameEvent::Playing:
            if (UITop* top = m_views.topUI.Get()) top->ShowUI();
            m_views.PushView<UIGamePlay>();
            break;
        case GameEvent::Result:
            // Clears what the run left open first, so the result becomes the base view instead of
            // lying over it.
            m_views.RemoveAll();
            m_views.PushView<UIResult>();
            break;
        case GameEvent::Restarted:
            m_views.RemoveAll();
            m_views.PushView<UIStart>();
            break;
        case GameEvent::RestartShown:
            if (UILoading* loading = m_views.loadingUI.Get()) loading->Hide();
            break;
        case GameEvent::BackInRun:
        case GameEvent::BackElsewhere:
            // The back key closes the front view first; on the base view it opens a panel.
            if (m_views.GetCount() >= 2) {
                m_views.Back();
            } else if (event == GameEvent::BackInRun) {
                // With fewer than two views open, the event itself picks the panel: pause in a
                // run, settings elsewhere.
                m_views.PushView<UIGamePause>();
            } else {
                m_views.PushView<UISettings>();
            }
            break;
    }
}

dr::Transform* GameViewFlow::TextRoot() {
    return &m_views.transform();
}
