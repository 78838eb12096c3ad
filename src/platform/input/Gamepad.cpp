/*
 * Converts gamepad buttons to names and back through one table indexed by the enum value.
 */
#include "platform/input/Gamepad.hpp"

#include <array>
#include <cctype>

namespace dr {
namespace {

// Entry order must follow GamepadButton, because both functions turn an index into a button or
// back by a plain cast.
constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> kNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight"};

}  // namespace

std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view n = kNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        // The casts to unsigned char are needed because tolower is undefined for negative char
        // values.
        for (std::size_t k = 0; k < n.size() && same; ++k) {
            same = std::tolower(static_cast<unsigned char>(n[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        }
        if (same) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    // Count and other out-of-range values give an empty view.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace dr
