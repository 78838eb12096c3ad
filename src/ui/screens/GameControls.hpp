#pragma once
// The game's actions a player can put on other keys and pad buttons, their defaults (the keys
// the submarine reads: Space, A, F, S; pause on Escape), the on-screen controls each drives,
// and how keys and buttons are named on screen.
#include <span>
#include <string>

#include "platform/input/Gamepad.hpp"

struct GameControl {
    const char* action;      // the bindings' name
    const char* key;         // default key, as the game code asks for it
    dr::GamepadButton pad;   // default pad button
    bool back;               // raises the back key instead of a key of its own
    int nameId;              // string-table name
    const char* buttons[2];  // on-screen controls it drives (names, may be null)
};

namespace game_controls {

std::span<const GameControl> All();

// Defines the actions and reads the player's bindings from the data folder (a damaged file
// is reported and the defaults are used).
void Install();
// Stores the bindings; false (logged) when the file cannot be written.
bool Store();

// What drives an action now, as the player's keyboard and pad name it.
std::string KeyLabel(int scancode);
std::string PadLabel(dr::GamepadButton button);

}  // namespace game_controls
