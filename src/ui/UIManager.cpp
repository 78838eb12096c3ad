/*
 * Keeps the open views in a stack and takes each one through being shown, covered, uncovered and
 * removed. A push appends to the list and shows the view; a removal takes the entry out, hides the
 * view, hands its result to the opener's callback, finishes the removal and shows the new front
 * view again. The lists hold references that turn null when a view is destroyed, so dead entries
 * are swept out before the stack changes. A restart reloads the scene between showing and hiding
 * the loading overlay.
 */
#include "ui/UIManager.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "audio/SoundManager.hpp"
#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "game/text/HealthPercent.hpp"
#include "ui/EntryAnimation.hpp"
#include "ui/UILoading.hpp"
#include "ui/UITop.hpp"

UIManager::UIManager() {
    GameManager::Listen(*this, m_gameViews);
    // The damage readout follows the submarine, whichever model is in play.
    dr::Ref<UIManager> self(this);
    // The callback is static and may be called after this manager is gone; the reference then
    // yields null and the damage is ignored.
    Player::onDamage = [self](int damage) {
        if (UIManager* ui = self.Get()) ui->ShowPlayerDamage(damage);
    };
}

void UIManager::RegisterView(UIView& view) {
    m_registeredViews.emplace_back(&view);
}

UIView* UIManager::GetRegistered(std::type_index type) {
    for (const auto& entry : m_registeredViews) {
        UIView* view = entry.Get();
        // The class must match exactly: a view of a derived class is not found under its base.
        if (!view || std::type_index(typeid(*view)) != type) continue;
        // Callers get the first view on the object, which may differ from the one that matched.
        // InitView runs on it at each lookup, and so before each push by class.
        UIView* first = view->gameObject().GetComponent<UIView>();
        if (!first) return nullptr;
        first->InitView();
        return first;
    }
    return nullptr;
}

UIView* UIManager::PushView(std::type_index registeredType, ViewMessage message,
                            ViewReturnCallback retCallback) {
    return PushView(GetRegistered(registeredType), std::move(message), std::move(retCallback));
}

UIView* UIManager::PushView(UIView* newView, ViewMessage message, ViewReturnCallback retCallback) {
    CheckNullController();
    if (!newView) return nullptr;
    m_activeViews.emplace_back(newView);
    // Message and callback are in place before ShowView, so the view can use them while it opens.
    newView->inMessage(std::move(message));
    newView->returnCallback = std::move(retCallback);
    newView->ShowView(true);
    if (onFrontViewChanged) onFrontViewChanged();
    ui::PlayEntryAnimation(newView->gameObject(), ui::EntryAnimation{});
    return newView;
}

bool UIManager::RemoveView(UIView* removeView) {
    // False means only that the stack was empty. A view that is not on the stack is still hidden
    // and removed below, and the answer is true.
    if (m_activeViews.empty()) return false;
    CheckNullController();
    for (auto it = m_activeViews.begin(); it != m_activeViews.end(); ++it) {
        if (it->Get() == removeView) {
            m_activeViews.erase(it);
            break;
        }
    }
    const dr::Ref<UIView> alive(removeView);
    if (removeView) {
        removeView->HideView(false);
        if (removeView->returnCallback) {
            // Taken out first, so a callback that removes the view again is not called twice.
            ViewReturnCallback callback = std::move(removeView->returnCallback);
            removeView->returnCallback = nullptr;
            callback(removeView->outMessage());
            // The callback has had the result; clearing it keeps old data out of the next opening.
            if (alive) removeView->outMessage().clear();
        }
    }
    // A callback may have destroyed the view.
    if (alive) {
        // A view whose removal is pending gets RemoveViewPending in place of RemoveView and is
        // kept in a separate list.
        if (removeView->isRemovePending()) {
            removeView->RemoveViewPending();
            m_pendingViews.emplace_back(removeView);
        } else {
            removeView->RemoveView();
        }
    }
    if (!m_activeViews.empty()) {
        // Read after the callback, which may have pushed or removed views itself, so this is
        // whichever view is in front now.
        if (UIView* front = m_activeViews.back().Get()) front->ShowView(false);
    }
    if (onFrontViewChanged) onFrontViewChanged();
    return true;
}

void UIManager::RemoveAll() {
    for (int i = static_cast<int>(m_activeViews.size()) - 1; i >= 0; --i) {
        // Removing one view can close others through its callback. With three views open, if
        // removing index 2 also closes index 1, one is left, and the pass for index 1 is skipped.
        if (i >= static_cast<int>(m_activeViews.size())) continue;
        if (UIView* view = m_activeViews[static_cast<std::size_t>(i)].Get()) RemoveView(view);
    }
    m_activeViews.clear();
}

void UIManager::Back() {
    if (m_activeViews.empty()) return;
    UIView* front = m_activeViews.back().Get();
    // A view can refuse by returning false from OnBack, as the pause view does while its restart
    // runs.
    if (front && front->OnBack()) RemoveView(front);
}

UIView* UIManager::GetFrontView() {
    return m_activeViews.empty() ? nullptr : m_activeViews.back().Get();
}

void UIManager::Restart() {
    SoundManager::instance().PlayOneShot("click", 1.f);
    if (loadingUI) loadingUI->Show();
    // A second restart before the load has finished reuses the listener, so RestartLoaded is not
    // registered twice.
    if (m_loadedListener < 0) {
        m_loadedListener = dr::SceneManager::AddLoadedListener(
            [this](const std::string& scene) { RestartLoaded(scene); });
    }
    dr::SceneManager::LoadSceneAsync(dr::SceneManager::ActiveSceneBuildIndex());
}

void UIManager::RestartLoaded(const std::string& /*scene*/) {
    if (m_loadedListener >= 0) {
        dr::SceneManager::RemoveLoadedListener(m_loadedListener);
        // -1 marks that no listener is registered, which lets the next Restart add one.
        m_loadedListener = -1;
    }
    if (UILoading* loading = loadingUI.Get()) loading->Hide();
}

dr::Routine UIManager::ShowPanelCo(dr::Ref<dr::GameObject> panel, float time) {
    co_await dr::WaitForSeconds{time};
    if (panel) panel->SetActive(true);
}

void UIManager::ShowPlayerDamage(int damage) {
    if (HealthPercent* readout = playerDamageText.Get()) readout->ShowDamage(damage);
}

std::vector<std::string> UIManager::ActiveViewNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_activeViews) {
        if (const UIView* view = entry.Get()) names.push_back(ViewClassName(*view));
    }
    return names;
}

std::string UIManager::ViewClassName(const UIView& view) {
    const char* mangled = typeid(view).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void UIManager::CheckNullController() {
    // Going from the back means an erase shifts only entries already checked.
    for (int i = static_cast<int>(m_activeViews.size()) - 1; i >= 0; --i) {
        if (!m_activeViews[static_cast<std::size_t>(i)]) {
            m_activeViews.erase(m_activeViews.begin() + i);
        }
    }
}

void UIManager::Start() {
    if (UITop* top = topUI.Get()) top->HideUI();
    if (dr::GameObject* panel = result.Get()) panel->SetActive(false);
    if (dr::GameObject* panel = Settings.Get()) panel->SetActive(false);
}

void UIManager::OnDisable() {
    // A view such as pause may have set the time scale to 0; it must not stay there once the
    // manager is off.
    dr::Time::timeScale(1.f);
}

void UIManager::OnDestroy() {
    GameManager::StopListening(m_gameViews);
    // The load listener captures a plain `this`, so it must not outlive the manager.
    if (m_loadedListener >= 0) {
        dr::SceneManager::RemoveLoadedListener(m_loadedListener);
        m_loadedListener = -1;
    }
}
