#include "platform/ui/UIScreen.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/render/Screen.hpp"

namespace dr {

glm::vec2 UIScreen::Size() {
    return {static_cast<float>(std::max(1, Screen::width())),
            static_cast<float>(std::max(1, Screen::height()))};
}

UIScreen::Metrics UIScreen::Get() {
    Metrics m;
    m.size = Size();
    const float scale = Screen::dpiScale();
    // Zero, negative, infinite and NaN scales fall back to 1.
    m.pointerScale = std::isfinite(scale) && scale > 0.f ? scale : 1.f;
    return m;
}

bool UIScreen::HasTouchScreen() {
    if (touchOverride_) return *touchOverride_;
    // Nothing is connected as far as SDL knows until its video or events are up.
    return SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_GetNumTouchDevices() > 0;
}

}  // namespace dr
