// The page of keys and pad buttons: a box is picked (by pointer, Enter or pad A), the next key
// or button becomes the action's, refusals say why, and every change reaches the data folder.
#include <string>

#include "ScreenTestSupport.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/ui/EventSystem.hpp"
#include "ui/screens/UIControls.hpp"

namespace {

using dr::GamepadButton;
using dr::Input;
using dr::KeyBindings;
using screen_test::ScreenTest;

// Turns a key's name into the scancode that bindings store, so that expectations can be written
// with names.
int Key(const char* name) {
    return dr::KeyNames::ToScancode(name);
}

class Controls : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The tests compare messages word for word, so the language is fixed to English before the
        // page is opened.
        LocalManager::instance().curLanguage(LocalManager::Language::En);
        page_ = &Push<UIControls>();
        Frames(30);
    }
    // A frame follows both the press and the release, so the page sees them as separate events and
    // no key is left down for the next step.
    static void Press(const char* key) {
        Input::InjectKey(key, true);
        Frames();
        Input::InjectKey(key, false);
        Frames();
    }
    static void PadPress(GamepadButton b) {
        Input::InjectGamepadButton(b, true);
        Frames();
        Input::InjectGamepadButton(b, false);
        Frames();
    }
    // The action must be a known one, as the result of Find is used directly as an index.
    static const dr::KeyBinding& Binding(const char* action) {
        return KeyBindings::All()[static_cast<std::size_t>(KeyBindings::Find(action))];
    }
    std::string Message() const { return page_->message->text(); }
    // Rows follow a fixed order that the tests rely on: 0 is climb, 1 gun, 2 rocket and 3 shield,
    // while row 4 starts with Escape and Start.
    std::string KeyBox(int row) const { return page_->rows[row].keyText->text(); }

    UIControls* page_ = nullptr;
};

TEST_F(Controls, OpensOnTheFirstBoxAndEnterThenAKeyMovesTheAction) {
    EXPECT_EQ(KeyBox(0), "Space");
    EXPECT_EQ(page_->rows[4].keyText->text(), "Escape");
    EXPECT_EQ(page_->rows[4].padText->text(), "Start");
    EXPECT_EQ(page_->rows[3].padText->text(), "RB");
    // The keyboard alone: the page opens on climb's key; Enter picks it, W is the new key.
    dr::EventSystem& events = dr::EventSystem::Get();
    // The first box has the focus without any input, which is what lets the keyboard work the page
    // by itself.
    EXPECT_EQ(events.selected(), page_->rows[0].keyCell.Get());
    events.SetSelected(events.selected(), true);  // as after the player's first arrow key
    Press("Return");
    ASSERT_TRUE(page_->capturing()) << "Enter picks the box";
    // While a box waits for its answer, dots replace the old key's name.
    EXPECT_EQ(KeyBox(0), "...");
    EXPECT_NE(Message().find("new key for Climb"), std::string::npos) << Message();
    Press("W");
    EXPECT_FALSE(page_->capturing());
    EXPECT_EQ(Binding("climb").key, Key("W"));
    EXPECT_EQ(KeyBox(0), "W");
    EXPECT_EQ(Message(), "Climb now uses W");
    // Stored: the next launch reads W.
    KeyBindings::ResetToDefaults();
    // The reset has just put the default back in memory, so the W found below can only have come
    // from the stored file.
    ASSERT_TRUE(KeyBindings::Load());
    EXPECT_EQ(Binding("climb").key, Key("W"));
}

TEST_F(Controls, TakenAndMenuKeysAreRefusedWithTheReason) {
    struct Case {
        const char* key;
        const char* says;
    };
    // One case for each refusal: a key that belongs to another action, a key the menus need, and
    // the key the action already has. Each ends the wait and leaves rocket on F.
    const Case cases[] = {{"Space", "Space is already used for Climb"},
                          {"Return", "Return is kept for the menus"},
                          {"F", "Nothing changed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Tap("RocketKey");
        ASSERT_TRUE(page_->capturing());
        Press(c.key);
        EXPECT_FALSE(page_->capturing());
        EXPECT_EQ(Message(), c.says);
        EXPECT_EQ(Binding("rocket").key, Key("F"));
        EXPECT_EQ(KeyBox(2), "F");
    }
    EXPECT_FALSE(dr::Files::Exists(KeyBindings::FilePath())) << "nothing to store";
}

TEST_F(Controls, EscapeOrPadBLeavesTheBoxAndDoesNotCloseThePage) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        Tap(pad ? "ShieldPad" : "ShieldKey");
        ASSERT_TRUE(page_->capturing());
        // While a box waits, OnBack returns false, so the back key gives up the choice and leaves
        // the page open.
        EXPECT_FALSE(page_->OnBack()) << "the back key answers the box";
        if (pad) {
            Input::InjectGamepadButton(GamepadButton::B, true);
        } else {
            Input::InjectKey("Escape", true);
        }
        Frames();
        EXPECT_FALSE(page_->capturing());
        // The key is still down from the press that ended the wait. Were OnBack to return true
        // already, that same press would also close the page.
        EXPECT_FALSE(page_->OnBack()) << "not in the frame the box was left";
        EXPECT_EQ(Message(), "Nothing changed");
        // Once the input is released and a frame has passed, back works as usual again. This also
        // clears the key or button for the second pass.
        Input::ReleaseAll();
        Frames();
        EXPECT_TRUE(page_->OnBack());
        EXPECT_EQ(Binding("shield").key, Key("S"));
        EXPECT_EQ(Binding("shield").pad, GamepadButton::RightShoulder);
    }
}

TEST_F(Controls, PadButtonsAreChangedTheSameWayAndResetPutsEverythingBack) {
    Tap("RocketPad");
    PadPress(GamepadButton::A);
    EXPECT_EQ(Message(), "A is already used for Climb");
    // The refusal ended the wait, so the box has to be picked again before another button is
    // tried.
    Tap("RocketPad");
    PadPress(GamepadButton::LeftShoulder);
    EXPECT_EQ(Binding("rocket").pad, GamepadButton::LeftShoulder);
    EXPECT_EQ(page_->rows[2].padText->text(), "LB");
    Tap("GunPad");
    PadPress(GamepadButton::DPadDown);
    EXPECT_EQ(page_->rows[1].padText->text(), "D-pad down");
    // A key while a pad button is awaited is not taken.
    Tap("ShieldPad");
    // The box waits for a pad button, so K is neither taken nor refused and the wait goes on.
    Press("K");
    EXPECT_TRUE(page_->capturing());
    Tap("ShieldPad");  // the same box again keeps waiting
    EXPECT_TRUE(page_->capturing());
    // Reset is pressed while a box still waits; it must end that wait as well as restore the
    // bindings.
    Tap("ControlsResetButton");
    EXPECT_FALSE(page_->capturing());
    EXPECT_EQ(Message(), "Default keys restored");
    EXPECT_EQ(Binding("rocket").pad, GamepadButton::Y);
    EXPECT_EQ(Binding("gun").pad, GamepadButton::X);
    // G is set in memory only. Loading must bring back A, which shows that the reset wrote the
    // defaults to the file and did not just change them in memory.
    KeyBindings::SetKey(KeyBindings::Find("gun"), Key("G"));
    ASSERT_TRUE(KeyBindings::Load());
    EXPECT_EQ(Binding("gun").key, Key("A")) << "the defaults were stored";
}

// A pad alone: A on the focused box waits for a button, and that A is not taken as the answer.
TEST_F(Controls, PadAPicksTheFocusedBoxAndTheNextButtonIsTheAnswer) {
    dr::EventSystem::Get().SetSelected(page_->rows[2].padCell.Get(), true);
    Input::InjectGamepadButton(GamepadButton::A, true);
    Frames();
    ASSERT_TRUE(page_->capturing());
    // A stays down for two more frames. If the page took a held button for a new press, it would
    // answer itself with A here.
    Frames(2);
    EXPECT_TRUE(page_->capturing()) << "the press that picked the box is not its answer";
    Input::InjectGamepadButton(GamepadButton::A, false);
    Frames();
    // Letting go of A did not count as an answer either, so the first fresh press is the one that
    // is stored.
    PadPress(GamepadButton::LeftStick);
    EXPECT_FALSE(page_->capturing());
    EXPECT_EQ(Binding("rocket").pad, GamepadButton::LeftStick);
    EXPECT_EQ(Message(), "Rocket now uses Left stick");
}

TEST_F(Controls, TheRunReadsTheNewKey) {
    Tap("RocketKey");
    Press("R");
    Input::InjectKey("R", true);
    Frames();
    // Game code keeps asking by the default key's name, and the query is answered from the key now
    // bound to that action: with rocket on R, holding R makes F read as down.
    EXPECT_TRUE(Input::GetKey("F")) << "the submarine asks for F";
    Input::InjectKey("R", false);
    // The reverse case: the real F key is down but no longer bound to the rocket, so asking for F
    // gives false.
    Input::InjectKey("F", true);
    Frames();
    EXPECT_FALSE(Input::GetKey("F"));
}

}  // namespace
