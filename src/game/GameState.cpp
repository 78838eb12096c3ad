/*
 * Maps each state to a string literal, so the returned view never dangles.
 */
#include "game/GameState.hpp"

std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::Intro:
            return "Intro";
        case GameState::Menu:
            return "Menu";
        case GameState::Playing:
            return "Playing";
        case GameState::Pause:
            return "Pause";
        case GameState::GameOver:
            return "GameOver";
    }
    // Reached only by a value outside the enumerators.
    return "Intro";
}
