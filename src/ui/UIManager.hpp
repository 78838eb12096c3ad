#pragma once
// The view stack: the views that are open now, bottom first, pushed by their class and removed
// front first. It also holds the parts of the interface that are not on the stack (top bar,
// loading overlay, result and settings panels, damage readout).
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/SingletonComponent.hpp"
#include "ui/GameViewFlow.hpp"
#include "ui/UIView.hpp"

class UITop;
class UILoading;
class HealthPercent;

class UIManager : public SingletonComponent<UIManager> {
  public:
    // Listens to the game controller from the start, whether or not this object is active yet.
    UIManager();

    // Called after every push and every removal.
    std::function<void()> onFrontViewChanged;
    dr::Ref<UITop> topUI;
    dr::Ref<dr::GameObject> result;
    dr::Ref<UILoading> loadingUI;
    dr::Ref<HealthPercent> playerDamageText;
    dr::Ref<dr::GameObject> Settings;

    // Scene data: a view that can be pushed (one entry per screen).
    void RegisterView(UIView& view);

    // The registered view of exactly this class (after its InitView), or nullptr.
    UIView* GetRegistered(std::type_index type);
    template <class T>
    T* GetRegistered() {
        return dynamic_cast<T*>(GetRegistered(std::type_index(typeid(T))));
    }

    int GetCount() const { return static_cast<int>(m_activeViews.size()); }

    UIView* PushView(std::type_index registeredType, ViewMessage message = {},
                     ViewReturnCallback retCallback = {});
    template <class T>
    T* PushView(ViewMessage message = {}, ViewReturnCallback retCallback = {}) {
        // The view pushed is the first view on the registered object, which need not be a T.
        return dynamic_cast<T*>(
            PushView(std::type_index(typeid(T)), std::move(message), std::move(retCallback)));
    }

    // False when the stack was empty.
    bool RemoveView(UIView* removeView);
    void RemoveAll();
    // Closes the front view if it agrees.
    void Back();
    UIView* GetFrontView();

    // Reloads the current scene behind the loading overlay.
    void Restart();
    void ShowPlayerDamage(int damage);

    const std::vector<dr::Ref<UIView>>& registeredViews() const { return m_registeredViews; }
    const std::vector<dr::Ref<UIView>>& activeViews() const { return m_activeViews; }
    const std::vector<dr::Ref<UIView>>& pendingViews() const { return m_pendingViews; }
    // Class names of the open views, bottom first (for the run report).
    std::vector<std::string> ActiveViewNames() const;
    // The class name of a view ("UIStart").
    static std::string ViewClassName(const UIView& view);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    UIView* PushView(UIView* newView, ViewMessage message, ViewReturnCallback retCallback);
    void CheckNullController();
    void CheckVisible() {}
    void RestartLoaded(const std::string& scene);
    dr::Routine ShowPanelCo(dr::Ref<dr::GameObject> panel, float time);

    std::vector<dr::Ref<UIView>> m_registeredViews;
    std::vector<dr::Ref<UIView>> m_activeViews;
    std::vector<dr::Ref<UIView>> m_pendingViews;
    int m_loadedListener = -1;
    GameViewFlow m_gameViews{*this};
};
