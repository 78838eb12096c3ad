#pragma once
// Key names as game code and input scripts write them ("Space", "A", "Escape", "Left"),
// matched without regard to letter case, and the SDL scancodes behind them.
#include <string_view>

namespace dr {

class KeyNames {
  public:
    // SDL_SCANCODE_UNKNOWN (0) when the name is not a key.
    static int ToScancode(std::string_view name);
    // The canonical name of a scancode ("" when it has none).
    static std::string_view ToName(int scancode);
};

}  // namespace dr
