#pragma once
// Draws a sprite at its object's transform: the sprite's pivot sits on the object's position and
// one world unit spans pixelsPerUnit texels.
#include <cstdint>

#include "platform/render/Color.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"

namespace dr {

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

    SpritePtr sprite;
    Color color = Color::White();
    // Mirrors about the pivot.
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

  private:
    // The sprite's rectangle in the object's local space (x0/y0 at the bottom-left corner before
    // flipping).
    struct LocalRect {
        float x0, x1, y0, y1;
    };
    LocalRect Rect() const;
    // Corners in the object's local space: bottom-left, bottom-right, top-right, top-left.
    void LocalCorners(glm::vec3 out[4]) const;

    // What Rect() is made of, to tell without the divisions whether it changed.
    struct RectInputs {
        const Sprite* sprite = nullptr;
        float w = 0.f, h = 0.f, pixelsPerUnit = 0.f, pivotX = 0.f, pivotY = 0.f;
        bool flipX = false, flipY = false;
    };
    RectInputs CurrentInputs() const;
    static bool Same(const RectInputs& a, const RectInputs& b);

    // The last box and what it was computed from: the transform's world stamp and the rectangle.
    mutable Bounds bounds_;
    mutable LocalRect boundsRect_{};
    mutable RectInputs boundsInputs_{};
    mutable std::uint64_t boundsStamp_ = 0;
};

}  // namespace dr
