/*
 * Builds sprites from textures. Load and LoadSheet fetch a texture through Textures; the
 * single-image, sheet and fallback paths then all end in FromTexture, which sets every field of
 * the new sprite. Sprites cut from one sheet share its texture and its name.
 */
#include "platform/render/Sprites.hpp"

#include <algorithm>

#include "platform/render/Textures.hpp"

namespace dr {

SpritePtr Sprites::FromTexture(const std::shared_ptr<Texture>& texture, RectF rect, glm::vec2 pivot,
                               float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = texture->name();
    s->texture = texture;
    s->rect = rect;
    s->pivot = pivot;
    // Zero, negative and NaN values fall back to 100, so a sprite never divides by zero.
    s->pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    return s;
}

// With pixelsPerUnit 100, a 100-pixel image loaded at scale 2 has 200 pixels at 200 per unit,
// still one world unit.
SpritePtr Sprites::Load(std::string_view path, float pixelsPerUnit, float scale) {
    auto tex = Textures::Load(path, scale);
    if (!tex) return nullptr;
    const RectF whole{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    // A texture rasterised larger keeps the sprite's world size.
    return FromTexture(tex, whole, {0.5f, 0.5f}, pixelsPerUnit * tex->rasterScale);
}

std::vector<SpritePtr> Sprites::Slice(const std::shared_ptr<Texture>& texture, int columns,
                                      int rows, int count, float pixelsPerUnit) {
    std::vector<SpritePtr> frames;
    // An empty list also covers a failed load in LoadSheet, and the check guards the divisions
    // below.
    if (!texture || columns <= 0 || rows <= 0) return frames;
    // Frame sizes may be fractional: 100 pixels in 3 columns gives 33.33 each.
    const float fw = static_cast<float>(texture->width()) / static_cast<float>(columns);
    const float fh = static_cast<float>(texture->height()) / static_cast<float>(rows);
    // A count beyond the grid is clamped: 10 frames asked of a 4 x 2 sheet yield 8.
    const int total = count > 0 ? std::min(count, columns * rows) : columns * rows;
    frames.reserve(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) {
        // With 4 columns, frame 5 lands in column 1 of row 1.
        const RectF r{static_cast<float>(i % columns) * fw, static_cast<float>(i / columns) * fh,
                      fw, fh};
        frames.push_back(
            FromTexture(texture, r, {0.5f, 0.5f}, pixelsPerUnit * texture->rasterScale));
    }
    return frames;
}

std::vector<SpritePtr> Sprites::LoadSheet(std::string_view path, int columns, int rows, int count,
                                          float pixelsPerUnit) {
    return Slice(Textures::Load(path), columns, rows, count, pixelsPerUnit);
}

SpritePtr Sprites::CreateFallback() {
    return FromTexture(Texture::Solid("none", 2, 2, Color::White()), RectF{0, 0, 2, 2});
}

}  // namespace dr
