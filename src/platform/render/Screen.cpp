/*
 * Holds one process-wide record of the view: its size in drawable pixels, the same size in window
 * coordinates, and its origin in the drawable. The getters read it and the conversions scale by
 * the ratio of the two sizes. SetSize overwrites all three, so SetWindowSize and SetViewOrigin
 * take effect only when called after it. Both setters of sizes raise them to at least 1, which the
 * divisions rely on.
 */
#include "platform/render/Screen.hpp"

#include <algorithm>

namespace dr {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    int windowWidth = Screen::kDefaultWidth;
    int windowHeight = Screen::kDefaultHeight;
    glm::ivec2 viewOrigin{0, 0};
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}

float Screen::dpiScale() {
    const ScreenState& s = S();
    return s.windowWidth > 0 ? static_cast<float>(s.width) / static_cast<float>(s.windowWidth)
                             : 1.f;
}

glm::ivec2 Screen::windowSize() {
    return {S().windowWidth, S().windowHeight};
}

glm::ivec2 Screen::viewOrigin() {
    return S().viewOrigin;
}

glm::vec2 Screen::viewOffset() {
    const ScreenState& s = S();
    // Scales the origin from pixels to window coordinates: 200 pixels in a 2560 wide view over
    // 1280 window units gives 100.
    return {static_cast<float>(s.viewOrigin.x) * static_cast<float>(s.windowWidth) /
                static_cast<float>(s.width),
            static_cast<float>(s.viewOrigin.y) * static_cast<float>(s.windowHeight) /
                static_cast<float>(s.height)};
}

void Screen::SetSize(int width, int height) {
    // A zero-sized drawable (a minimised window) would divide by zero in every aspect ratio.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
    // Without a window the two spaces are the same; the window sets its own size afterwards.
    S().windowWidth = S().width;
    S().windowHeight = S().height;
    S().viewOrigin = {0, 0};
}

void Screen::SetWindowSize(int width, int height) {
    S().windowWidth = std::max(1, width);
    S().windowHeight = std::max(1, height);
}

void Screen::SetViewOrigin(glm::ivec2 drawableOrigin) {
    S().viewOrigin = drawableOrigin;
}

glm::vec2 Screen::WindowToDrawable(glm::vec2 p) {
    const ScreenState& s = S();
    // Only scales; p is measured from the view's corner, so the origin is not involved.
    return {p.x * static_cast<float>(s.width) / static_cast<float>(s.windowWidth),
            p.y * static_cast<float>(s.height) / static_cast<float>(s.windowHeight)};
}

void Screen::ResetToDefault() {
    S() = ScreenState{};
}

}  // namespace dr
