#pragma once
// The size of what is drawn: the window's drawable in pixels (or the configured size headless,
// 1280 x 720 by default) and how many drawable pixels one window coordinate spans (high DPI).
// A window of another shape than the game is made for shows the game between bars: the sizes are
// then the view's, and it sits at viewOrigin() in the drawable (viewOffset() in the window).
#include <glm/vec2.hpp>

namespace dr {

class Screen {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Drawable pixels per window coordinate (2 on a typical high-DPI screen).
    static float dpiScale();
    // Window coordinates, the space mouse and touch positions arrive in (measured from the
    // view's corner).
    static glm::ivec2 windowSize();
    static glm::ivec2 viewOrigin();
    static glm::vec2 viewOffset();

    // Headless runs and tests set the drawable size (window coordinates follow); the window
    // keeps both current.
    static void SetSize(int width, int height);
    static void SetWindowSize(int width, int height);
    static void SetViewOrigin(glm::ivec2 drawableOrigin);
    // Drawable pixels of a point given in window coordinates.
    static glm::vec2 WindowToDrawable(glm::vec2 windowPoint);
    static void ResetToDefault();
};

}  // namespace dr
