/*
 * These tests build the whole interface with a single call and look at what the manager then
 * holds. The first compares the registered views with a fixed list and builds a second time to
 * show that nothing is duplicated; the second drives pause and resume by tapping buttons.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ViewTestSupport.hpp"
#include "game/text/HealthPercent.hpp"
#include "platform/ui/UI.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UILoading.hpp"
#include "ui/UISceneBuilder.hpp"
#include "ui/UITop.hpp"

namespace {

TEST_F(ViewTest, InterfaceRegistersEveryPushableScreenOnce) {
    dr::GameObject& root = *dr::GameObject::Create("Scene");
    BuildUserInterface(root);
    Frames();
    UIManager& manager = UIManager::instance();
    std::vector<std::string> names;
    for (const auto& view : manager.registeredViews())
        names.push_back(UIManager::ViewClassName(*view));
    // Sorting makes the check independent of registration order. Since whole lists are compared, a
    // missing, extra or doubly registered view fails it.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"UIControls", "UIGamePause", "UIGamePlay",
                                               "UIResult", "UISettings", "UIShop", "UIStart"}));
    ASSERT_TRUE(manager.topUI);
    EXPECT_FALSE(manager.topUI->gameObject().activeSelf());  // hidden on the first frame
    ASSERT_TRUE(manager.loadingUI);
    EXPECT_FALSE(manager.loadingUI->gameObject().activeSelf());
    EXPECT_TRUE(manager.result && manager.Settings && manager.playerDamageText);
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_TRUE(manager.gameObject().persistent());

    // The interface survives scene loads with the view stack, so a rebuilt scene reuses it.
    BuildUserInterface(root);
    // Passing true counts inactive objects too. The top bar is hidden at this point, so a search
    // of active objects alone would miss it.
    EXPECT_EQ(dr::World::Get().FindObjectsOfType<UIManager>(true).size(), 1u);
    EXPECT_EQ(dr::World::Get().FindObjectsOfType<UITop>(true).size(), 1u);
}

TEST_F(ViewTest, PauseCoversTheTopBarSoItIsPushedOnce) {
    dr::GameObject& root = *dr::GameObject::Create("Scene");
    BuildUserInterface(root);
    Frames();
    UIManager& manager = UIManager::instance();
    manager.PushView<UIGamePlay>();
    manager.topUI->ShowUI();
    Seconds(0.5f);
    ASSERT_TRUE(dr::UI::Tap("PauseButton"));
    Seconds(0.6f);
    EXPECT_EQ(manager.ActiveViewNames(), (std::vector<std::string>{"UIGamePlay", "UIGamePause"}));
    // The result of this tap is not checked, because it does not matter whether the covered button
    // can be hit at all. What matters is that the stack still holds two views and not a second
    // pause.
    dr::UI::Tap("PauseButton");
    Frames();
    EXPECT_EQ(manager.GetCount(), 2);
    ASSERT_TRUE(dr::UI::Tap("ResumeButton"));
    Frames();
    EXPECT_EQ(manager.GetCount(), 1);
    // Resuming has to bring game time back to normal speed as well as close the view.
    EXPECT_EQ(dr::Time::timeScale(), 1.f);
}

}  // namespace
