#pragma once
// Screen-space drawing used by the UI canvas. Coordinates are pixels of the drawable, origin
// top-left, y down. The renderer implements it for the window and for offscreen captures;
// headless runs without a capture get no painter at all (layout and hit tests still run).
#include <string_view>

#include <glm/vec2.hpp>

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

    // A filled quadrilateral, corners in order around it (slanted highlight bands). The default
    // fills the enclosing rectangle.
    virtual void FillQuad(const glm::vec2 (&corners)[4], Color color);
    // The sprite repeated `tiling` times across dst and shifted by `offset` (in tiles), as a
    // material's texture tiling and offset do; the default draws it once.
    virtual void DrawSpriteTiled(const Sprite& sprite, const RectF& dst, Color color,
                                 glm::vec2 tiling, glm::vec2 offset);
};

inline void Painter::FillQuad(const glm::vec2 (&c)[4], Color color) {
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const glm::vec2& p : c) {
        x0 = p.x < x0 ? p.x : x0;
        y0 = p.y < y0 ? p.y : y0;
        x1 = p.x > x1 ? p.x : x1;
        y1 = p.y > y1 ? p.y : y1;
    }
    FillRect(RectF{x0, y0, x1 - x0, y1 - y0}, color);
}

inline void Painter::DrawSpriteTiled(const Sprite& sprite, const RectF& dst, Color color,
                                     glm::vec2 /*tiling*/, glm::vec2 /*offset*/) {
    DrawSprite(sprite, dst, color);
}

}  // namespace dr
