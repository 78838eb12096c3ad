#pragma once
// A sprite: a region of a texture with a pivot, sized in world units by pixelsPerUnit.
// Textures are owned by the texture cache of the renderer; sprites share them.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/RectF.hpp"

namespace dr {

class Texture;  // defined by the renderer; opaque to users of sprites

struct Sprite {
    // Name of the texture the sprite is cut from (file name without folder or extension).
    std::string name;
    std::shared_ptr<Texture> texture;
    RectF rect;                   // pixels inside the texture
    glm::vec2 pivot{0.5f, 0.5f};  // normalised, (0, 0) = bottom-left
    float pixelsPerUnit = 100.f;

    glm::vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace dr
