/*
 * Drives the settings page through its buttons and checks three things for each switch: the value
 * its owner reports, the picture shown, and what is still there after a restart. Taps travel from
 * the page to the sound, vibration, window or profile code that owns the value; Relaunch or a
 * reload of the preferences then shows whether it was stored. Other tests cover the press
 * animation of buttons, the header's movement during a pause, and the way to the controls page and
 * back.
 */
#include <string>

#include "ScreenTestSupport.hpp"
#include "audio/SoundManager.hpp"
#include "audio/VibrationManager.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "ui/screens/UIButtonTweenAll.hpp"
#include "ui/screens/UISettings.hpp"

namespace {

using screen_test::ScreenTest;

class Settings : public ScreenTest {
  protected:
    // The sound and vibration managers are not part of ScreenTest's set-up. They start after it,
    // when the private data folder is in place to read from.
    void SetUp() override {
        ScreenTest::SetUp();
        SoundManager::instance().Init();
        VibrationManager::instance().Init();
    }
    // A new launch: the managers read their switches back from the stored preferences.
    static void Relaunch() {
        // The order is the point: the managers go first, then the preferences are read anew from
        // storage, and the new managers start from those. A value held in memory alone is lost on
        // the way.
        SoundManager::instance().ForceDestroy();
        VibrationManager::instance().ForceDestroy();
        dr::Prefs::Reload();
        SoundManager::instance().Init();
        VibrationManager::instance().Init();
    }
};

TEST_F(Settings, TogglesSwapTheirSpriteAndAreStoredAsPreferences) {
    // Member pointers let one loop run over all three switches: each row names the button, the
    // reader of the value, and the page's two sprites and image.
    struct Case {
        const char* button;
        bool (*read)();
        dr::SpritePtr UISettings::*on;
        dr::SpritePtr UISettings::*off;
        dr::Ref<dr::Image> UISettings::*image;
    };
    const Case cases[] = {
        {"BgmToggle", [] { return SoundManager::instance().enableBgm(); }, &UISettings::bgmOn,
         &UISettings::bgmOff, &UISettings::bgmBtn},
        {"SfxToggle", [] { return SoundManager::instance().enableSfx(); }, &UISettings::sfxOn,
         &UISettings::sfxOff, &UISettings::sfxBtn},
        {"VibrationToggle", [] { return VibrationManager::instance().isVibration(); },
         &UISettings::vibOn, &UISettings::vibOff, &UISettings::vibBtn},
    };
    UISettings& settings = Push<UISettings>();
    Frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The rest of the round relies on the switch being on at the start, so the test stops if
        // it is not.
        ASSERT_TRUE(c.read());
        EXPECT_EQ((settings.*c.image)->sprite, settings.*c.on);
        Tap(c.button);
        EXPECT_FALSE(c.read());
        EXPECT_EQ((settings.*c.image)->sprite, settings.*c.off);
        // The page stays open while the managers are replaced, so the second tap below must reach
        // the new ones.
        Relaunch();
        EXPECT_FALSE(c.read()) << "kept for the next launch";
        Tap(c.button);
        EXPECT_TRUE(c.read());
        EXPECT_EQ((settings.*c.image)->sprite, settings.*c.on);
        Relaunch();
        EXPECT_TRUE(c.read());
    }
}

TEST_F(Settings, HandednessIsSavedWithTheProfile) {
    UISettings& settings = Push<UISettings>();
    Frames();
    ASSERT_TRUE(user().isRightHandUI);
    EXPECT_EQ(settings.leftRightBtn->sprite, settings.leftRightOn);
    Tap("HandToggle");
    EXPECT_FALSE(user().isRightHandUI);
    EXPECT_EQ(settings.leftRightBtn->sprite, settings.leftRightOff);
    // Saved() replaces the profile in memory with the stored one, so the next tap works on
    // reloaded data.
    EXPECT_FALSE(Saved().isRightHandUI);
    Tap("HandToggle");
    EXPECT_TRUE(Saved().isRightHandUI);
    EXPECT_EQ(settings.leftRightBtn->sprite, settings.leftRightOn);
}

TEST_F(Settings, OpeningShowsTheStoredStateAndCloseLeavesTheStack) {
    // Changed before the page opens and not by its buttons, so the right sprites can come only
    // from the page reading the state when it is shown. Sound effects are left on as a
    // counterexample.
    SoundManager::instance().EnableBgm(false);
    user().isRightHandUI = false;
    UISettings& settings = Push<UISettings>();
    Frames();
    EXPECT_EQ(settings.bgmBtn->sprite, settings.bgmOff);
    EXPECT_EQ(settings.sfxBtn->sprite, settings.sfxOn);
    EXPECT_EQ(settings.leftRightBtn->sprite, settings.leftRightOff);
    Tap("SettingsCloseButton");
    EXPECT_EQ(views_->GetCount(), 0);
    EXPECT_FALSE(settings.gameObject().activeSelf());
}

TEST_F(Settings, HeaderDecorationScrollsWhileTheGameIsPaused) {
    UISettings& settings = Push<UISettings>();
    Frames();
    // Scaled time stands still from here on; movement seen afterwards must come from unscaled
    // time.
    dr::Time::timeScale(0.f);
    Frames(150);  // 2.5 s of real time
    const glm::vec4 st = settings.headerDeco->material->GetVector(TextureScrollImage::kProperty);
    // The time scale is global, so it goes back to normal as soon as the value has been read.
    dr::Time::timeScale(1.f);
    // A quarter in 2.5 seconds is a tenth per second, towards negative values. The two frames
    // before the pause add about 0.003, well inside the margin.
    EXPECT_NEAR(st.z, -0.25f, 0.03f);
    EXPECT_FLOAT_EQ(st.x, 1.f);
}

// Press feedback: grows on press while interactable, always shrinks back on release.
TEST_F(Settings, ButtonsGrowWhilePressedAndReturnOnRelease) {
    struct Case {
        bool interactable;
        float expectHeld;
    };
    // The second case is a button that cannot be used: it must keep its size while pressed.
    for (const Case c : {Case{true, UIButtonTweenAll::kPressScale}, Case{false, 1.f}}) {
        dr::GameObject* go = dr::GameObject::Create("Pressable", &canvas_->transform());
        dr::RectTransform::Of(*go);
        auto* button = go->AddComponent<dr::Button>();
        button->interactable(c.interactable);
        auto* tween = go->AddComponent<UIButtonTweenAll>();
        dr::PointerEventData e;
        tween->OnPointerDown(e);
        // Twelve frames, a fifth of a second, are enough for the whole movement; the three frames
        // further down stop it part of the way.
        Frames(12);
        EXPECT_NEAR(go->transform().localScale().x, c.expectHeld, 1e-3f) << c.interactable;
        // Let go half-way through a new grow: back to the creation scale, not further.
        if (c.interactable) {
            go->transform().localScale(glm::vec3(1.f));
            tween->OnPointerDown(e);
            Frames(3);
        } else {
            // This button never grew, so it is enlarged by hand to give the release something to
            // shrink.
            go->transform().localScale(glm::vec3(1.3f));
        }
        tween->OnPointerUp(e);
        Frames(12);
        EXPECT_NEAR(go->transform().localScale().x, 1.f, 1e-3f) << c.interactable;
    }
}

}  // namespace

namespace {

// The release arrives while the page is closed. The views are built once and shown again, so a
// size left over from the press would still be there at the next opening, on the very same button
// object.
TEST_F(Settings, AButtonHeldWhileItsScreenClosesIsAtRestWhenItReturns) {
    UISettings& settings = Push<UISettings>();
    Frames(30);
    dr::GameObject* close = dr::UI::FindByName("SettingsCloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(dr::UI::Hold("SettingsCloseButton"));
    Frames(12);
    // Confirms that the button really is enlarged when the page closes; otherwise the final check
    // would prove nothing.
    ASSERT_NEAR(close->transform().localScale().x, UIButtonTweenAll::kPressScale, 1e-3f);
    views_->RemoveView(&settings);
    Frames();
    dr::UI::Release("SettingsCloseButton");
    Frames(12);
    Push<UISettings>();
    Frames(12);
    EXPECT_NEAR(close->transform().localScale().x, 1.f, 1e-3f);
}

}  // namespace

#include "platform/render/Window.hpp"
#include "profile/PrefKeys.hpp"
#include "ui/ButtonHints.hpp"
#include "ui/screens/UIControls.hpp"

namespace {

// Traces one row at a time: 100, two steps down to 80, one up to 90, the middle of the track 50,
// then a relaunch that must keep 50.
TEST_F(Settings, VolumeStepsAndTheTrackSetTheVolumeAndStoreIt) {
    UISettings& settings = Push<UISettings>();
    Frames();
    struct Case {
        const char* row;
        int (*read)();
    };
    const Case cases[] = {{"MusicVolume", [] { return SoundManager::instance().bgmVolume(); }},
                          {"SfxVolume", [] { return SoundManager::instance().sfxVolume(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Made a std::string so that the endings Down, Up and Slider can be joined to it to form
        // the button names.
        const std::string row = c.row;
        ASSERT_EQ(c.read(), 100);
        Tap(row + "Down");
        Tap(row + "Down");
        EXPECT_EQ(c.read(), 80);
        Tap(row + "Up");
        EXPECT_EQ(c.read(), 90);
        // Pressed in the middle of the track: half; shown at once, stored on release.
        ASSERT_TRUE(dr::UI::Hold(row + "Slider"));
        Frames();
        // Read while the pointer is still down, so the volume follows the press and does not wait
        // for the release.
        EXPECT_EQ(c.read(), 50);
        ASSERT_TRUE(dr::UI::Release(row + "Slider"));
        Frames();
        Relaunch();
        EXPECT_EQ(c.read(), 50) << "kept for the next launch";
        // The steps land on tens, and stop at the ends.
        for (int i = 0; i < 7; ++i)
            Tap(row + "Up");
        // From 50 five steps reach 100; the last two of the seven must leave it there.
        EXPECT_EQ(c.read(), 100);
    }
    // The page has stayed open through both relaunches, and its own row must still agree with the
    // manager.
    EXPECT_EQ(settings.bgmVolume->value(), 100);
    EXPECT_EQ(settings.bgmVolume->valueText->text(), "100 %");
}

// Each new setting is kept by its owner under the key listed with every stored preference.
TEST_F(Settings, NewSettingsUseTheListedPreferenceKeys) {
    // Compared while compiling: if an owner's key and the list drift apart, the build stops, and
    // no player's stored value is silently lost under a new name.
    static_assert(SoundManager::BgmVolumeKey == PrefKeys::BgmVolume);
    static_assert(SoundManager::SfxVolumeKey == PrefKeys::SfxVolume);
    static_assert(SoundManager::kFullVolume == PrefKeys::BgmVolumeDefault);
    static_assert(ButtonHints::ShownKey == PrefKeys::ButtonHints);
    static_assert(dr::Window::kFullscreenKey == PrefKeys::Fullscreen);
    static_assert(dr::Window::kWidthKey == PrefKeys::WindowWidth);
    static_assert(dr::Window::kHeightKey == PrefKeys::WindowHeight);
    static_assert(dr::Window::kMaximizedKey == PrefKeys::WindowMaximized);
    static_assert(SoundManager::BgmKey == PrefKeys::Bgm && SoundManager::SfxKey == PrefKeys::Sfx);
    Push<UISettings>();
    Frames();
    Tap("SfxVolumeDown");
    Tap("FullscreenToggle");
    Tap("HintsToggle");
    // One step down from the full volume of 100.
    EXPECT_EQ(dr::Prefs::GetInt(PrefKeys::SfxVolume), 90);
    EXPECT_EQ(dr::Prefs::GetInt(PrefKeys::Fullscreen), 1);
    EXPECT_EQ(dr::Prefs::GetInt(PrefKeys::ButtonHints), 0);
    EXPECT_FALSE(dr::Prefs::HasKey(PrefKeys::Bgm)) << "the switches' own keys are left alone";
}

TEST_F(Settings, FullScreenAndKeyHintSwitchesAreStored) {
    // With no window to switch, the button can do no more than store the wish, and that is what is
    // checked.
    ASSERT_EQ(dr::Window::Current(), nullptr) << "headless";
    UISettings& settings = Push<UISettings>();
    Frames();
    EXPECT_EQ(settings.fullscreenBtn->sprite, settings.switchOff);
    EXPECT_EQ(settings.hintsBtn->sprite, settings.switchOn);
    Tap("FullscreenToggle");
    EXPECT_TRUE(dr::Window::StoredFullscreen()) << "the next windowed start is full screen";
    EXPECT_EQ(settings.fullscreenBtn->sprite, settings.switchOn);
    Tap("HintsToggle");
    EXPECT_FALSE(ButtonHints::Shown());
    EXPECT_EQ(settings.hintsBtn->sprite, settings.switchOff);
    // Discards the values in memory, so the two checks after it read what was really written.
    dr::Prefs::Reload();
    EXPECT_TRUE(dr::Window::StoredFullscreen());
    EXPECT_FALSE(ButtonHints::Shown());
    Tap("HintsToggle");
    EXPECT_TRUE(ButtonHints::Shown());
}

TEST_F(Settings, TheKeysButtonOpensTheControlsPageAndItsCloseComesBack) {
    UISettings& settings = Push<UISettings>();
    Frames();
    Tap("ControlsButton");
    ASSERT_NE(dynamic_cast<UIControls*>(views_->GetFrontView()), nullptr);
    Frames(30);
    Tap("ControlsCloseButton");
    // Compares addresses: the page from before must be in front again, so closing the controls
    // uncovers it on the stack.
    EXPECT_EQ(views_->GetFrontView(), &settings);
}

}  // namespace
