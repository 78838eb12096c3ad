#pragma once
// Sharp sprites when they are drawn larger than rasterised (high-DPI screens, big UI images):
// an SVG-sourced texture is rasterised again at 2x or 4x and that copy is drawn instead.
#include "platform/render/RectF.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/Texture.hpp"

namespace dr {

struct TexturePick {
    Texture* texture = nullptr;
    RectF rect;  // the sprite's rectangle in that texture
};

// `magnification`: drawn pixels per texel of the sprite's own texture.
TexturePick PickDetail(const Sprite& sprite, float magnification);

}  // namespace dr
