#pragma once
// The states of the game controller; the world moves only while Playing.
#include <string_view>

enum class GameState { Intro = 0, Menu = 1, Playing = 2, Pause = 3, GameOver = 4 };

// "Intro", "Menu", "Playing", "Pause", "GameOver".
std::string_view GameStateName(GameState state);
