/*
 * Keeps the fixed table of rebindable actions and passes it to dr::KeyBindings, which holds the
 * bindings in force. Install defines the defaults and then loads the player's choices; Store
 * writes them out. Failures are logged here, so callers need not report them again.
 */
#include "ui/screens/GameControls.hpp"

#include "platform/input/KeyBindings.hpp"
#include "platform/services/Log.hpp"
#include "tables/UtilLocal.hpp"

namespace {

using dr::GamepadButton;

// The order here is also the order of the rows on the controls page. Shield is the one action with
// two on-screen buttons, and pause the one that raises the back key.
constexpr GameControl kControls[] = {
    {"climb", "Space", GamepadButton::A, false, 1207, {"ClimbButton", nullptr}},
    {"gun", "A", GamepadButton::X, false, 1516, {"GunButton", nullptr}},
    {"rocket", "F", GamepadButton::Y, false, 1517, {"RocketButton", nullptr}},
    {"shield", "S", GamepadButton::RightShoulder, false, 1201, {"ShieldButton", "TopShieldButton"}},
    {"pause", "Escape", GamepadButton::Start, true, 1518, {"PauseButton", nullptr}},
};

constexpr int kDpadUp = 1531, kDpadDown = 1532, kDpadLeft = 1533, kDpadRight = 1534,
              kLeftStick = 1535, kRightStick = 1536, kNone = 1537;

}  // namespace

namespace game_controls {

// The span points at static data, so it stays valid for the whole run of the program.
std::span<const GameControl> All() {
    return kControls;
}

void Install() {
    for (const GameControl& c : kControls)
        dr::KeyBindings::Define(c.action, c.key, c.pad, c.back);
    std::string problem;
    if (!dr::KeyBindings::Load(&problem)) dr::Log::Warning("Controls: " + problem);
}

bool Store() {
    std::string error;
    if (dr::KeyBindings::Save(&error)) return true;
    dr::Log::Error("Controls: " + error);
    return false;
}

std::string KeyLabel(int scancode) {
    return dr::KeyBindings::KeyLabel(scancode);
}

// Shoulders have fixed short names, while directions and sticks come from the string table and
// follow the language.
std::string PadLabel(GamepadButton button) {
    switch (button) {
        case GamepadButton::LeftShoulder:
            return "LB";
        case GamepadButton::RightShoulder:
            return "RB";
        case GamepadButton::DPadUp:
            return UtilLocal::Get(kDpadUp);
        case GamepadButton::DPadDown:
            return UtilLocal::Get(kDpadDown);
        case GamepadButton::DPadLeft:
            return UtilLocal::Get(kDpadLeft);
        case GamepadButton::DPadRight:
            return UtilLocal::Get(kDpadRight);
        case GamepadButton::LeftStick:
            return UtilLocal::Get(kLeftStick);
        case GamepadButton::RightStick:
            return UtilLocal::Get(kRightStick);
        // Count is no real button; it is shown with the string for no binding.
        case GamepadButton::Count:
            return UtilLocal::Get(kNone);
        default:
            // A, B, X, Y, Back, Guide, Start: as printed on the pad.
            return std::string(dr::GamepadButtonName(button));
    }
}

}  // namespace game_controls
