#pragma once
// Gamepad buttons and axes, in the layout of a common console pad (A at the bottom of the
// face buttons). Values match SDL_GameControllerButton / SDL_GameControllerAxis.
#include <optional>
#include <string_view>

namespace dr {

enum class GamepadButton {
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

enum class GamepadAxis { LeftX = 0, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// "A", "B", "Start", "DPadUp", ... (letter case ignored).
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);

}  // namespace dr
