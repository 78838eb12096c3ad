#pragma once
// Draws a sprite at its object's transform: the sprite's pivot sits on the object's position and
// one world unit spans pixelsPerUnit texels.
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
    // Corners in the object's local space: bottom-left, bottom-right, top-right, top-left.
    void LocalCorners(glm::vec3 out[4]) const;
};

}  // namespace dr
