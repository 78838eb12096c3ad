#pragma once
// Screen-space drawing used by the UI canvas. Coordinates are pixels of the drawable, origin
// top-left, y down. The renderer implements it for the window and for offscreen captures;
// headless runs without a capture get no painter at all (layout and hit tests still run).
#include <string_view>

#include "platform/render/Color.hpp"
#include "platform/render/RectF.hpp"
#include "platform/render/Sprite.hpp"

namespace dr {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    float sizePx = 32.f;  // font size in drawable pixels
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool wrap = true;  // wrap at the box width
};

// How a partially filled image is cut (fill amount in [0, 1]).
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Painter {
  public:
    virtual ~Painter() = default;
    virtual void DrawSprite(const Sprite& sprite, const RectF& dst, Color color,
                            float rotationDegrees = 0.f) = 0;
    // Draws the part of the sprite that a fill amount keeps (origin: left / bottom / top).
    virtual void DrawSpriteFilled(const Sprite& sprite, const RectF& dst, Color color,
                                  FillMethod method, float amount) = 0;
    virtual void FillRect(const RectF& dst, Color color) = 0;
    virtual void DrawText(std::string_view utf8, const TextStyle& style, const RectF& box,
                          Color color) = 0;
    // Nested clip rectangles (scroll views); intersected with the current one.
    virtual void PushClip(const RectF& clip) = 0;
    virtual void PopClip() = 0;
};

}  // namespace dr
