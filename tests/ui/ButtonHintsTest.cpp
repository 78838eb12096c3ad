// The run's controls name the key or pad button that drives them: keys, then pad buttons once
// a pad is used; gone after a touch or when switched off; following the player's bindings.
#include <string>

#include "ViewTestSupport.hpp"
#include "core/GlobalApp.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/ui/UI.hpp"
#include "profile/DataManager.hpp"
#include "tables/LocalManager.hpp"
#include "tables/TBManager.hpp"
#include "ui/ButtonHints.hpp"
#include "ui/UISceneBuilder.hpp"
#include "ui/screens/GameControls.hpp"

namespace {

// Builds the whole user interface and reads the hints from the badges under its controls, so the
// tests cover both the text chosen and the control it is attached to.
class Hints : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        GlobalApp::isDebug = false;
        // Input is shared by the whole process; a pad used in an earlier test could otherwise
        // decide which names appear first.
        dr::Input::Reset();
        TBManager::instance().Init();
        LocalManager::instance().Init();
        LocalManager::instance().curLanguage(LocalManager::Language::En);
        DataManager::instance().Init();
        game_controls::Install();
        BuildUserInterface(*dr::GameObject::Create("Scene"));
        hints_ = dr::World::Get().FindObjectOfType<ButtonHints>();
        // HintOf() dereferences this pointer, and a fatal failure here keeps the test body from
        // running.
        ASSERT_NE(hints_, nullptr);
        Frames();
    }
    void TearDown() override {
        // One test rebinds the rocket key, which would otherwise carry over into later tests.
        dr::KeyBindings::Clear();
        dr::Input::Reset();
        ViewTest::TearDown();
    }
    // What the hint of the named control says, "" when it is hidden.
    std::string HintOf(const std::string& control) const {
        for (const ButtonHints::Hint& h : hints_->hints) {
            dr::GameObject* badge = h.badge.Get();
            if (!badge || badge->transform().parent()->gameObject().name != control) continue;
            if (!badge->activeSelf()) return "";
            return h.text->text();
        }
        return "<none>";
    }

    PrivateDataFolder data_{"hints"};
    ButtonHints* hints_ = nullptr;
};

TEST_F(Hints, ControlsNameTheirKeyThenThePadButtonOnceAPadIsUsed) {
    struct Case {
        const char* control;
        const char* key;
        const char* pad;
    };
    // The two shield controls must show the same names. "A" is a key for the gun but a pad button
    // for the climb.
    const Case cases[] = {{"ClimbButton", "Space", "A"},  {"GunButton", "A", "X"},
                          {"RocketButton", "F", "Y"},     {"ShieldButton", "S", "RB"},
                          {"TopShieldButton", "S", "RB"}, {"PauseButton", "Escape", "Start"}};
    for (const Case& c : cases)
        EXPECT_EQ(HintOf(c.control), c.key) << c.control;
    // One pad button switches the hints of all six controls, not just that of the gun.
    dr::Input::InjectGamepadButton(dr::GamepadButton::X, true);
    Frames();
    for (const Case& c : cases)
        EXPECT_EQ(HintOf(c.control), c.pad) << c.control;
    // Q is none of the keys listed above: the return to key names does not need a key that drives
    // a control.
    dr::Input::InjectKey("Q", true);
    Frames();
    EXPECT_EQ(HintOf("ClimbButton"), "Space") << "back to keys";
}

TEST_F(Hints, FollowTheBindingsAndHideWhenSwitchedOffOrAfterATouch) {
    dr::KeyBindings::SetKey(dr::KeyBindings::Find("rocket"), dr::KeyNames::ToScancode("R"));
    Frames();
    EXPECT_EQ(HintOf("RocketButton"), "R");

    ButtonHints::SetShown(false);
    Frames();
    EXPECT_EQ(HintOf("RocketButton"), "");
    // Must bring the hint back with the rebound key, R, not with F.
    ButtonHints::SetShown(true);
    Frames();
    EXPECT_EQ(HintOf("RocketButton"), "R");

    // A mouse click leaves them; a finger on the screen hides them for good.
    dr::Input::InjectPointer(dr::kMousePointerId, 10.f, 10.f, true);
    dr::Input::InjectPointer(dr::kMousePointerId, 10.f, 10.f, false);
    Frames();
    EXPECT_EQ(HintOf("RocketButton"), "R");
    // Any id other than the mouse's serves as a finger here.
    dr::Input::InjectPointer(3, 10.f, 10.f, true);
    Frames();
    dr::Input::InjectPointer(3, 10.f, 10.f, false);
    // Extra frames after the finger is lifted show that the hints do not come back on release.
    Frames(3);
    EXPECT_EQ(HintOf("RocketButton"), "");
    EXPECT_EQ(HintOf("ClimbButton"), "");
}

}  // namespace
