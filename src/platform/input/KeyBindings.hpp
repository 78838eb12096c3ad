#pragma once
// The player's keys and pad buttons for the game's actions. The game defines each action with
// the key its code asks for (Input::GetKey(Key::F)) and a default pad button; the player may drive
// it with another key or button, and Input reads the binding instead. Keys are scancodes, so a
// binding stays on the same place of the keyboard whatever the layout (W on QWERTY is Z on
// AZERTY). Actions marked "back" have no key of their own in game code: their key and button
// raise the back key, beside Escape and pad B, which always do.
//
// Bindings live in "controls.json" in the data folder; a damaged file is reported and left as
// it is, and the defaults are used.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Gamepad.hpp"

namespace dr {

struct KeyBinding {
    std::string action;  // the game's name for it ("climb")
    int gameKey = 0;     // scancode the game asks for; 0 for back actions
    bool back = false;
    int defaultKey = 0;
    GamepadButton defaultPad = GamepadButton::Count;  // Count: none
    int key = 0;
    GamepadButton pad = GamepadButton::Count;
};

class KeyBindings {
  public:
    enum class Outcome : std::uint8_t {
        Bound,      // the action now uses it
        Unchanged,  // it already did
        Taken,      // another action uses it (`holder` says which)
        Reserved,   // kept for menus and the window (Escape, Enter, F11, pad B, ...)
        Invalid,    // no such action, key or button
    };
    struct Result {
        Outcome outcome = Outcome::Invalid;
        int holder = -1;  // index of the action that uses it, for Taken
    };

    // Adds an action (or redefines one of that name) with its defaults. `defaultKey` is a key
    // name of KeyNames ("Space", "F"); for a back action it is only its default key.
    static void Define(std::string_view action, std::string_view defaultKey,
                       GamepadButton defaultPad, bool back = false);
    // Forgets every action (tests).
    static void Clear();

    static const std::vector<KeyBinding>& All();
    // Index of the action, -1 when there is none.
    static int Find(std::string_view action);
    // Changes whenever a binding changes, so readers can keep what they derived from it.
    static std::uint32_t Version();

    static Result SetKey(int action, int scancode);
    static Result SetPad(int action, GamepadButton button);
    static void ResetToDefaults();

    // Keys and buttons no action may take (the menus and the window need them). An action may
    // take back its own default.
    static bool IsReservedKey(int scancode);
    static bool IsReservedPad(GamepadButton button);

    // What Input asks, every frame: the key and button that drive a key the game asks for
    // (the key itself and no button when it is no action's key).
    static int KeyFor(int gameKey);
    static GamepadButton PadFor(int gameKey);
    static bool IsBackKey(int scancode);
    static bool IsBackPad(GamepadButton button);
    // The name of the key that drives a key the game asks for ("Space" when climbing moved to
    // W gives "W"), for scripted input, which speaks in the game's own key names.
    static std::string_view DrivingKeyName(std::string_view gameKeyName);

    // A key or pad button that went down this frame (the lowest), for picking a new one; 0 and
    // Count when none did.
    static int PressedKey();
    static GamepadButton PressedPad();

    // The key's name on the player's keyboard layout ("Q" for the scancode of A on AZERTY).
    static std::string KeyLabel(int scancode);

    static std::string FilePath();
    // Reads the bindings of the data folder over the defaults; false (with the reason) when the
    // file is there but cannot be used, in which case the defaults stay.
    static bool Load(std::string* problem = nullptr);
    // Writes them atomically; false with the reason.
    static bool Save(std::string* error = nullptr);
};

}  // namespace dr
