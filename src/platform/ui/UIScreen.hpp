#pragma once
// The screen as the UI sees it: the drawable size in pixels (what canvases lay out on and the
// painter draws to) and the drawable pixels per window pixel (pointers arrive in window pixels).
// Read from the renderer's Screen; tests size it with Screen::SetSize.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

namespace dr {

class UIScreen {
  public:
    struct Metrics {
        glm::vec2 size{1280.f, 720.f};
        float pointerScale = 1.f;
    };

    static Metrics Get();
    // The size alone (what layout checks every time it is asked).
    static glm::vec2 Size();
    static float PointerScale() { return Get().pointerScale; }

    // A touch screen is connected, so texts should speak of taps rather than keys. Tests and
    // scripted runs may say so themselves (nullopt: ask the device again).
    static bool HasTouchScreen();
    static void SetTouchScreen(std::optional<bool> present) { touchOverride_ = present; }

  private:
    static inline std::optional<bool> touchOverride_;
};

}  // namespace dr
