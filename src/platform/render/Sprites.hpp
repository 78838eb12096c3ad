#pragma once
// Sprites by resource path, sprite sheets and the neutral fallback sprite.
#include <string_view>
#include <vector>

#include "platform/render/Sprite.hpp"
#include "platform/render/Texture.hpp"

namespace dr {

class Sprites {
  public:
    // The whole texture at `path`, pivot at the centre; named after the file. Null (with a
    // warning) when there is no such image.
    static SpritePtr Load(std::string_view path, float pixelsPerUnit = 100.f, float scale = 1.f);
    // A sprite cut from a texture; `rect` in texture pixels, top-left origin.
    static SpritePtr FromTexture(const std::shared_ptr<Texture>& texture, RectF rect,
                                 glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);
    // A sheet cut into columns x rows frames, left to right then top to bottom; `count` keeps the
    // first frames only (0 = all).
    static std::vector<SpritePtr> LoadSheet(std::string_view path, int columns, int rows,
                                            int count = 0, float pixelsPerUnit = 100.f);
    static std::vector<SpritePtr> Slice(const std::shared_ptr<Texture>& texture, int columns,
                                        int rows, int count = 0, float pixelsPerUnit = 100.f);
    // A new white 2 x 2 texture named "none" and a sprite of all of it, on every call.
    static SpritePtr CreateFallback();
};

}  // namespace dr
