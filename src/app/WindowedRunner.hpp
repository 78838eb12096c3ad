#pragma once
// The game in a window: real frame deltas paced by vsync, sound on the device, keyboard, mouse,
// touch and gamepads from SDL's events, focus changes passed to the game.
#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "app/Options.hpp"

// Returns the exit code; 1 with one clear line when no window can be opened.
int RunWindowed(const Options& options, std::vector<InputEvent> script,
                const std::string& firstScene);

// A start-up error in a message box, for a player who has no terminal; silent without a display.
void ShowErrorBox(const std::string& text);
