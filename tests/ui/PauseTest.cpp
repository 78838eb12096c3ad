/*
 * Checks that the clock stops with the pause view and runs again however that view is closed, and
 * that the loading overlay shows and hides as a restart needs. The fixture starts with the play
 * view pushed and hands the overlay to the UIManager, so a paused game has two views on the stack.
 * Waits given in Seconds go on while the time scale is 0.
 */
#include <filesystem>
#include <functional>
#include <string>

#include "ViewTestSupport.hpp"
#include "platform/services/Files.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UI.hpp"
#include "ui/HudBuilders.hpp"
#include "ui/OverlayBuilders.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UILoading.hpp"

namespace {

class PauseTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        dr::GameObject& canvas = MakeCanvas();
        manager_ = canvas.AddComponent<UIManager>();
        play_ = &BuildUIGamePlay(canvas);
        pause_ = &BuildUIGamePause(canvas);
        manager_->RegisterView(*play_);
        manager_->RegisterView(*pause_);
        manager_->loadingUI = &BuildUILoading(canvas);
        Frames();
        manager_->PushView<UIGamePlay>();
        Seconds(0.5f);
    }
    void Pause() {
        manager_->PushView<UIGamePause>();
        Seconds(0.6f);  // the entry animation runs on real time
    }
    UIManager* manager_ = nullptr;
    UIGamePlay* play_ = nullptr;
    UIGamePause* pause_ = nullptr;
};

TEST_F(PauseTest, EveryWayOutOfThePauseRestoresTheTimeScale) {
    struct Case {
        const char* how;
        std::function<void(UIManager&)> resume;
        int viewsLeft;
    };
    // Closing the pause leaves the play view, hence 1; RemoveAll takes that one too, hence 0.
    const Case cases[] = {
        {"resume button", [](UIManager&) { dr::UI::Tap("ResumeButton"); }, 1},
        {"back", [](UIManager& m) { m.Back(); }, 1},
        {"keyboard",
         [](UIManager&) {
             dr::EventSystem::Get().Navigate({0.f, 1.f});  // shows the focus on resume
             // Submit presses whatever has the focus, so it has to follow the navigation that
             // brings the focus up.
             dr::EventSystem::Get().Submit();
         },
         1},
        {"remove all", [](UIManager& m) { m.RemoveAll(); }, 0},
    };
    for (const Case& c : cases) {
        // After a case that empties the stack there would be no view under the pause, so the play
        // view is put back. This keeps the cases free of any fixed order.
        if (manager_->GetCount() == 0) manager_->PushView<UIGamePlay>();
        Pause();
        EXPECT_EQ(dr::Time::timeScale(), 0.f) << c.how;
        EXPECT_EQ(manager_->GetFrontView(), pause_) << c.how;
        c.resume(*manager_);
        Frames();
        EXPECT_EQ(dr::Time::timeScale(), 1.f) << c.how;
        EXPECT_FALSE(pause_->gameObject().activeSelf()) << c.how;
        EXPECT_EQ(manager_->GetCount(), c.viewsLeft) << c.how;
    }
}

TEST_F(PauseTest, RestartRunsTheGameClockAndCoversTheWorld) {
    Pause();
    ASSERT_TRUE(dr::UI::Tap("PauseRestartButton"));
    Frames();
    // The clock must run again a frame after the tap, while the overlay is still fading in.
    EXPECT_EQ(dr::Time::timeScale(), 1.f);
    UILoading* loading = manager_->loadingUI.Get();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->gameObject().activeSelf());
    Seconds(0.6f);
    EXPECT_NEAR(loading->canvasGroup->alpha(), 1.f, 1e-3f);
}

TEST_F(PauseTest, LoadingOverlayHiddenRightAfterShowEndsInactive) {
    UILoading& loading = *manager_->loadingUI.Get();
    loading.Show();
    loading.Hide();
    // The two waits bracket the length of the hide: the overlay is still active after 0.4 seconds
    // and gone after 0.6.
    Seconds(0.4f);
    EXPECT_TRUE(loading.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(loading.gameObject().activeSelf());
    loading.Hide();  // already hidden: nothing to do
    Frames();
    EXPECT_FALSE(loading.gameObject().activeSelf());
}

TEST_F(PauseTest, ManagerRestartReloadsTheSceneBehindTheOverlay) {
    // The manager, its views and the overlay hang on this canvas and must outlive the scene loads
    // below.
    manager_->gameObject().DontDestroyOnLoad();
    int builds = 0;
    dr::SceneManager::Register("ViewsRestart", [&] {
        ++builds;
        dr::GameObject::Create("SceneContent");
    });
    dr::SceneManager::LoadScene("ViewsRestart");
    UILoading& loading = *manager_->loadingUI.Get();
    manager_->Restart();
    // The overlay must be up as soon as Restart returns, before the old scene goes.
    EXPECT_TRUE(loading.gameObject().activeSelf());
    Frames(3);  // the reload completes at the end of the next frame
    // One build comes from LoadScene and the second from Restart.
    EXPECT_EQ(builds, 2);
    EXPECT_NE(dr::World::Get().Find("SceneContent"), nullptr);
    Seconds(0.6f);
    EXPECT_FALSE(loading.gameObject().activeSelf());
    // The registered builder holds a reference to the local counter, so it must be gone before
    // this test returns.
    dr::SceneManager::ClearRegistry();
}

}  // namespace
