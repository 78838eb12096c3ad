// The player's keys and pad buttons for the game's actions: what Input reads through them,
// which changes are refused, and how they are kept in the data folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/services/Files.hpp"
#include "support/TempDir.hpp"

namespace {

using dr::GamepadButton;
using dr::Input;
using dr::KeyBindings;
using Outcome = dr::KeyBindings::Outcome;

int Key(const char* name) {
    return dr::KeyNames::ToScancode(name);
}

// Bindings, input, world and data folder are global, so every test gets its own temporary folder
// and the same five actions, and hands the state back afterwards.
class Bindings : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        Input::Reset();
        // Read before the assertion below: a failed one leaves SetUp early, yet TearDown still
        // runs and puts this folder back.
        savedFolder_ = dr::Files::DataFolder();
        folder_ = test_support::MakeTempDir("bindings");
        ASSERT_FALSE(folder_.empty());
        dr::Files::SetDataFolder(folder_);
        // The game's own actions, as it defines them.
        KeyBindings::Clear();
        // The default key doubles as the name the key is asked for by: Input::GetKey("F") means
        // the rocket action wherever the player has moved it.
        KeyBindings::Define("climb", "Space", GamepadButton::A);
        KeyBindings::Define("gun", "A", GamepadButton::X);
        KeyBindings::Define("rocket", "F", GamepadButton::Y);
        KeyBindings::Define("shield", "S", GamepadButton::RightShoulder);
        KeyBindings::Define("pause", "Escape", GamepadButton::Start, /*back=*/true);
    }
    void TearDown() override {
        KeyBindings::Clear();
        Input::Reset();
        dr::World::Get().Reset();
        dr::Files::SetDataFolder(savedFolder_);
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    static void Frame() { dr::World::Get().Frame(1.f / 60.f); }
    // Injects the key and runs one frame, so the press is new when the test looks. The key stays
    // down until Release or Input::Reset.
    static void Press(const char* key) {
        Input::InjectKey(key, true);
        Frame();
    }
    static void Release(const char* key) {
        Input::InjectKey(key, false);
        Frame();
    }
    static void PadPress(GamepadButton b) {
        Input::InjectGamepadButton(b, true);
        Frame();
    }
    static int Action(const char* name) { return KeyBindings::Find(name); }
    // The result indexes KeyBindings::All() directly, so the name must be one that SetUp defined.
    static std::size_t At(const char* name) { return static_cast<std::size_t>(Action(name)); }

    std::string folder_, savedFolder_;
};

TEST_F(Bindings, TheGamesKeyReadsWhateverKeyOrButtonThePlayerPutItOn) {
    // Defaults: the key itself and its pad button.
    Press("F");
    EXPECT_TRUE(Input::GetKey("F"));
    EXPECT_TRUE(Input::GetKeyDown("F"));
    Release("F");
    PadPress(GamepadButton::Y);
    EXPECT_TRUE(Input::GetKey("F"));
    // Letting go of the pad button has to count as letting go of the key it stands for, which
    // shows in the frame right after.
    Input::InjectGamepadButton(GamepadButton::Y, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("F"));

    // Rockets on R and the left shoulder: F and Y no longer launch them.
    ASSERT_EQ(KeyBindings::SetKey(Action("rocket"), Key("R")).outcome, Outcome::Bound);
    ASSERT_EQ(KeyBindings::SetPad(Action("rocket"), GamepadButton::LeftShoulder).outcome,
              Outcome::Bound);
    Press("F");
    EXPECT_FALSE(Input::GetKey("F"));
    EXPECT_TRUE(Input::GetKeyByCode(Key("F"))) << "the key itself is still seen as pressed";
    Release("F");
    PadPress(GamepadButton::Y);
    EXPECT_FALSE(Input::GetKey("F"));
    Press("R");
    EXPECT_TRUE(Input::GetKeyDown("F"));
    // R goes up first, so that the last reading of F can come only from the left shoulder. Y is
    // still held by then and must not count.
    Release("R");
    PadPress(GamepadButton::LeftShoulder);
    EXPECT_TRUE(Input::GetKey("F"));
    // A key that is no action's reads as itself.
    Press("Q");
    EXPECT_TRUE(Input::GetKey("Q"));
}

TEST_F(Bindings, ThePauseKeyAndButtonAreBackKeysBesideEscapeAndPadB) {
    struct Case {
        const char* key;  // or null for a pad button
        GamepadButton pad;
        bool back;
    };
    // With pause moved to P, the Escape row shows that Escape goes back even when no action is on
    // it.
    ASSERT_EQ(KeyBindings::SetKey(Action("pause"), Key("P")).outcome, Outcome::Bound);
    // Rows with a key carry Count as a filler; the loop looks at the pad button only when the key
    // is null.
    const Case cases[] = {
        {"P", GamepadButton::Count, true},  {"Escape", GamepadButton::Count, true},
        {"F", GamepadButton::Count, false}, {nullptr, GamepadButton::Start, true},
        {nullptr, GamepadButton::B, true},  {nullptr, GamepadButton::A, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : std::string(dr::GamepadButtonName(c.pad)));
        // Nothing is released between cases, so this drops the last one's press. The bindings
        // survive it, as the P row needs.
        Input::Reset();
        if (c.key) {
            Press(c.key);
        } else {
            PadPress(c.pad);
        }
        EXPECT_EQ(Input::GetBackKeyDown(), c.back);
    }
}

TEST_F(Bindings, KeysTakenByAnotherActionOrKeptForTheMenusAreRefused) {
    struct Case {
        const char* action;
        const char* key;
        Outcome outcome;
        const char* holder;
    };
    // The rows run in order on the same bindings. Gun is still on A when it is set to A, hence
    // Unchanged, and pause must leave Escape before it can return to it. Climb is refused that
    // same Escape, because it is not climb's default.
    const Case cases[] = {
        {"rocket", "Space", Outcome::Taken, "climb"},
        {"climb", "Escape", Outcome::Reserved, nullptr},
        {"gun", "Return", Outcome::Reserved, nullptr},
        {"gun", "F11", Outcome::Reserved, nullptr},
        {"gun", "A", Outcome::Unchanged, nullptr},
        {"gun", "LeftShift", Outcome::Bound, nullptr},
        // Back to its own default, even one the menus keep.
        {"pause", "P", Outcome::Bound, nullptr},
        {"pause", "Escape", Outcome::Bound, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.key);
        const auto r = KeyBindings::SetKey(Action(c.action), Key(c.key));
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.holder) {
            EXPECT_EQ(r.holder, Action(c.holder));
        }
    }
    EXPECT_EQ(KeyBindings::SetPad(Action("gun"), GamepadButton::A).outcome, Outcome::Taken);
    // No action holds B, yet it is refused, since it is a back button in its own right.
    EXPECT_EQ(KeyBindings::SetPad(Action("gun"), GamepadButton::B).outcome, Outcome::Reserved);
    EXPECT_EQ(KeyBindings::SetPad(Action("gun"), GamepadButton::DPadUp).outcome, Outcome::Bound);
    // Only five actions are defined, so 99 is no valid index.
    EXPECT_EQ(KeyBindings::SetKey(99, Key("Q")).outcome, Outcome::Invalid);

    // Gun is on LeftShift and DPadUp by now, so the reset has something to change and the version
    // must move.
    const auto version = KeyBindings::Version();
    KeyBindings::ResetToDefaults();
    EXPECT_NE(KeyBindings::Version(), version);
    EXPECT_EQ(KeyBindings::All()[At("gun")].key, Key("A"));
    EXPECT_EQ(KeyBindings::All()[At("gun")].pad, GamepadButton::X);
}

TEST_F(Bindings, AreKeptInTheDataFolderAndADamagedFileLeavesTheDefaults) {
    ASSERT_EQ(KeyBindings::SetKey(Action("climb"), Key("W")).outcome, Outcome::Bound);
    ASSERT_EQ(KeyBindings::SetPad(Action("shield"), GamepadButton::LeftShoulder).outcome,
              Outcome::Bound);
    std::string error;
    ASSERT_TRUE(KeyBindings::Save(&error)) << error;
    // Back to the defaults between saving and loading, so W and the left shoulder can only come
    // from the file.
    KeyBindings::ResetToDefaults();
    std::string problem;
    ASSERT_TRUE(KeyBindings::Load(&problem)) << problem;
    EXPECT_EQ(KeyBindings::All()[At("climb")].key, Key("W"));
    EXPECT_EQ(KeyBindings::All()[At("shield")].pad, GamepadButton::LeftShoulder);

    struct Case {
        const char* text;
        const char* says;
        // A file that is not JSON, or that puts two actions on one key, is dropped whole, and
        // climb is on Space again. One bad entry costs only itself: with gun on "NoSuchKey", climb
        // still gets W and gun stays on A.
        bool climbOnW;  // what survives
    };
    const Case cases[] = {
        {"{not json", "not a controls file", false},
        {R"({"actions": {"climb": {"key": "W"}, "gun": {"key": "W"}}})", "share", false},
        {R"({"actions": {"climb": {"key": "W"}, "gun": {"key": "NoSuchKey"}}})", "gun", true},
        {R"({"actions": {"climb": {"key": "W"}, "rocket": {"key": "Escape"}}})", "rocket", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(dr::Files::WriteText(KeyBindings::FilePath(), c.text));
        problem.clear();
        // Load reports failure even when it kept the good entries, and the message names what was
        // wrong.
        EXPECT_FALSE(KeyBindings::Load(&problem));
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        // Climb is on W from the earlier load when the first row starts, so Space there shows that
        // a failed load returns to the defaults instead of leaving the old bindings.
        EXPECT_EQ(KeyBindings::All()[At("climb")].key == Key("W"), c.climbOnW);
        EXPECT_EQ(KeyBindings::All()[At("gun")].key, Key("A"));
        EXPECT_EQ(KeyBindings::All()[At("rocket")].key, Key("F"));
        // The player's file is left for them to see.
        EXPECT_EQ(dr::Files::ReadText(KeyBindings::FilePath()).value_or(""), c.text);
    }
    // No file: the defaults, no complaint.
    dr::Files::Remove(KeyBindings::FilePath());
    // The last row left climb on W, so finding Space below means that loading without a file
    // resets the bindings too.
    EXPECT_TRUE(KeyBindings::Load(&problem));
    EXPECT_EQ(KeyBindings::All()[At("climb")].key, Key("Space"));
}

TEST_F(Bindings, ScriptsNameTheGamesKeysAndReachTheKeyThatDrivesThemNow) {
    EXPECT_EQ(KeyBindings::DrivingKeyName("F"), "F");
    ASSERT_EQ(KeyBindings::SetKey(Action("rocket"), Key("R")).outcome, Outcome::Bound);
    EXPECT_EQ(KeyBindings::DrivingKeyName("F"), "R");
    // The key's name is matched without regard to case.
    EXPECT_EQ(KeyBindings::DrivingKeyName("f"), "R");
    // A key that belongs to no action drives itself.
    EXPECT_EQ(KeyBindings::DrivingKeyName("Return"), "Return");
    EXPECT_EQ(KeyBindings::DrivingKeyName("Escape"), "Escape") << "back keys are not moved";
}

TEST_F(Bindings, TheKeyJustPressedIsFoundForPickingANewOne) {
    // 0 stands for no key, the value SDL gives its unknown scancode.
    EXPECT_EQ(KeyBindings::PressedKey(), 0);
    Press("G");
    EXPECT_EQ(KeyBindings::PressedKey(), Key("G"));
    Frame();
    EXPECT_EQ(KeyBindings::PressedKey(), 0) << "held, not pressed again";
    PadPress(GamepadButton::DPadLeft);
    EXPECT_EQ(KeyBindings::PressedPad(), GamepadButton::DPadLeft);
    // A pad press is reported by PressedPad alone, and G, still held from before, does not come up
    // again.
    EXPECT_EQ(KeyBindings::PressedKey(), 0);
}

// Without a video system SDL knows no layout: keys are named by their place on a US keyboard,
// the same in every headless run.
TEST_F(Bindings, KeysAreNamedAsTheKeyboardNamesThem) {
    EXPECT_EQ(KeyBindings::KeyLabel(SDL_SCANCODE_SPACE), "Space");
    EXPECT_EQ(KeyBindings::KeyLabel(SDL_SCANCODE_A), "A");
    EXPECT_EQ(KeyBindings::KeyLabel(SDL_SCANCODE_LSHIFT), "Left Shift");
    // The scancode for no key gets an empty label.
    EXPECT_EQ(KeyBindings::KeyLabel(0), "");
}

}  // namespace
