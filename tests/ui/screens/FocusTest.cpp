// Keyboard and pad on the menu screens: each opens on its primary button, arrows move to the
// nearest control in that direction, only controls take the focus, Enter presses it.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScreenTestSupport.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "ui/screens/UIResult.hpp"
#include "ui/screens/UISettings.hpp"
#include "ui/screens/UIShop.hpp"
#include "ui/screens/UIStart.hpp"

namespace {

using screen_test::ScreenTest;

struct Shape {
    int width, height;
};
// 4:3 to 21:9.
const Shape kShapes[] = {{1024, 768}, {1440, 1080}, {1920, 1080}, {2520, 1080}};

class Focus : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dr::Input::Reset();
    }
    void TearDown() override {
        dr::Input::Reset();
        ScreenTest::TearDown();
    }
    static std::string Focused() {
        dr::Selectable* s = dr::EventSystem::Get().selected();
        return s ? s->gameObject().name : "nothing";
    }
    // A 12 ms tap: down and up between two frames.
    static void TapKey(const char* key) {
        dr::Input::InjectKey(key, true);
        dr::Input::InjectKey(key, false);
        Frames();
    }
    template <class View>
    View& Open() {
        views_->RemoveAll();
        View* view = views_->PushView<View>();
        EXPECT_NE(view, nullptr);
        Frames(40);
        return *view;
    }
    // On every screen shape: the view opens on `first`, then each key (a quick tap) moves the
    // focus to the control named beside it.
    template <class View, std::size_t N>
    void Walk(const char* first, const std::pair<const char*, const char*> (&steps)[N]) {
        for (const Shape& shape : kShapes) {
            dr::Screen::SetSize(shape.width, shape.height);
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
            Open<View>();
            ASSERT_EQ(Focused(), first);
            for (const auto& [key, expected] : steps) {
                TapKey(key);
                EXPECT_EQ(Focused(), expected) << "after " << key;
            }
        }
    }
};

TEST_F(Focus, EveryScreenOpensOnItsPrimaryButtonWithTheFocusShown) {
    struct Case {
        const char* screen;
        std::function<void()> open;
        const char* primary;
    };
    const Case cases[] = {
        {"start", [this] { Open<UIStart>(); }, "StartButton"},
        {"result", [this] { Open<UIResult>(); }, "ResultRestartButton"},
        {"settings", [this] { Open<UISettings>(); }, "SettingsCloseButton"},
        {"shop", [this] { Open<UIShop>(); }, "EquipSubmarine1"},
    };
    for (const Shape& shape : kShapes) {
        dr::Screen::SetSize(shape.width, shape.height);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            c.open();
            EXPECT_EQ(Focused(), c.primary);
            EXPECT_TRUE(dr::EventSystem::Get().focusVisible());
        }
    }
}

TEST_F(Focus, ArrowsOnTheStartScreenMoveToTheNearestControlInThatDirection) {
    // From Start, a walk round the screen's controls and back; each step a quick tap.
    const std::pair<const char*, const char*> steps[] =
        {
            {"Left", "ShopButton"},      {"Left", "SettingsButton"},
            {"Up", "GotoBulletButton"},  {"Right", "GotoMissileButton"},
            {"Right", "GotoAutoButton"}, {"Down", "StartButton"},
            {"Up", "GotoAutoButton"},    {"Left", "GotoMissileButton"},
            {"Down", "ShopButton"},      {"Right", "StartButton"},
            {"Right", "StartButton"},  // nothing further right: the focus stays
        };
    Walk<UIStart>("StartButton", steps);
}

TEST_F(Focus, ArrowsOnTheSettingsScreenGoToTheNearestControlInLine) {
    // Left from the key hints switch is the full-screen switch at the far end of its row, not
    // the quit button just below (pressing that with Enter would have closed the game); Down from
    // the music switch is the music volume just below, not the button at the bottom.
    const std::pair<const char*, const char*> steps[] = {
        {"Down", "VibrationToggle"}, {"Down", "MusicVolumeUp"},    {"Down", "SfxVolumeUp"},
        {"Down", "HintsToggle"},     {"Left", "FullscreenToggle"}, {"Right", "HintsToggle"},
        {"Down", "QuitButton"},      {"Left", "ControlsButton"},   {"Up", "FullscreenToggle"},
        {"Up", "SfxVolumeDown"},     {"Up", "MusicVolumeDown"},    {"Up", "SfxToggle"},
        {"Left", "BgmToggle"},       {"Down", "MusicVolumeDown"},
    };
    Walk<UISettings>("SettingsCloseButton", steps);
}

TEST_F(Focus, LeftFromTheShopsScrollArrowIsTheNearestCardNotTheOtherArrow) {
    user().coin = 15;  // the bullets (10) are affordable, the submarines are not
    Open<UIShop>();
    for (int i = 0; i < 8 && Focused() != "ShopRightButton"; ++i)
        TapKey("Right");
    ASSERT_EQ(Focused(), "ShopRightButton");
    TapKey("Return");
    Frames(60);  // the list scrolls on to the ammunition
    TapKey("Left");
    EXPECT_EQ(Focused(), "BuyProjectile1");
}

TEST_F(Focus, OnlyControlsThatCanBePressedTakeTheFocus) {
    const char* keys[] = {"Up", "Down", "Left", "Right", "Tab"};
    auto walk = [&](UIView& view, const std::string& where) {
        for (int i = 0; i < 40; ++i) {
            TapKey(keys[(i * 7 + i / 5) % 5]);
            dr::Selectable* s = dr::EventSystem::Get().selected();
            ASSERT_NE(s, nullptr) << where;
            EXPECT_NE(dynamic_cast<dr::Button*>(s), nullptr) << where << ": " << Focused();
            EXPECT_TRUE(s->IsInteractable()) << where << ": " << Focused();
            EXPECT_TRUE(s->gameObject().activeInHierarchy()) << where << ": " << Focused();
            EXPECT_TRUE(dr::EventSystem::Get().IsReachable(s->gameObject()))
                << where << ": " << Focused();
            bool inView = false;
            for (dr::Transform* t = &s->transform(); t; t = t->parent())
                inView = inView || t == &view.transform();
            EXPECT_TRUE(inView) << where << ": " << Focused() << " lies under the screen";
        }
    };
    walk(Open<UIStart>(), "start");
    walk(Open<UIResult>(), "result");
    walk(Open<UISettings>(), "settings");
    // The shop with nothing affordable: its buy buttons cannot be pressed.
    user().coin = 0;
    walk(Open<UIShop>(), "shop");
}

TEST_F(Focus, EnterPressesTheFocusedControlWithoutAnArrowFirst) {
    Open<UIStart>();
    TapKey("Left");  // the shop
    TapKey("Return");
    EXPECT_EQ(views_->GetFrontView(), views_->GetRegistered<UIShop>());
    // The shop opens on its first card's button.
    EXPECT_EQ(Focused(), "EquipSubmarine1");

    // Straight after opening, before any arrow: Enter on the settings screen closes it.
    Open<UIStart>();
    views_->PushView<UISettings>();
    Frames(40);
    TapKey("Return");
    EXPECT_EQ(views_->GetFrontView(), views_->GetRegistered<UIStart>());
    EXPECT_EQ(Focused(), "StartButton");
}

TEST_F(Focus, APointerPlayerSeesNoFocusUntilAKeyIsPressed) {
    Open<UIStart>();
    Tap("SettingsButton");
    Frames(40);
    EXPECT_EQ(Focused(), "SettingsCloseButton");
    EXPECT_FALSE(dr::EventSystem::Get().focusVisible());
    // The first arrow only shows where the focus is.
    TapKey("Down");
    EXPECT_EQ(Focused(), "SettingsCloseButton");
    EXPECT_TRUE(dr::EventSystem::Get().focusVisible());
}

}  // namespace
