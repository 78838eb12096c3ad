#pragma once
// The UI as a whole: drawing every canvas, and finding and pressing elements by name (the
// headless input scripts and tests drive screens this way, through the same pointer path as a
// real finger).
#include <string_view>

#include "platform/render/Color.hpp"
#include "platform/render/Painter.hpp"

namespace dr {

class GameObject;

class UI {
  public:
    // Draws every active canvas, lowest sortingOrder first, and the focus highlight.
    static void Draw(Painter& painter);
    // Hands Draw to the renderer as a screen overlay (once; canvases call it when enabled).
    static void Install();

    // An active, interactable UI element with this object name; one that a pointer can reach
    // is preferred, top-most canvas first. nullptr when there is none.
    static GameObject* FindByName(std::string_view name);
    // A press and release at the element's centre, in the next frame. False (and a warning)
    // when no such element exists.
    static bool Tap(std::string_view name);
    // Press and hold (its own pointer per name, so several can be held at once) / let go.
    static bool Hold(std::string_view name);
    static bool Release(std::string_view name);

    static constexpr Color kFocusColor{1.f, 0.82f, 0.2f, 1.f};
};

}  // namespace dr
