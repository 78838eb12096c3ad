#pragma once
// Sprites of the level scenery and background, loaded once per name with the pivot their
// artwork is drawn for (strips and plants stand on their bottom edge, the surface hangs from
// its top edge).
#include <string_view>

#include "platform/render/Sprite.hpp"

namespace SceneSprites {

// The sprite at a resource path ("sprites/scenery/kelp_0"); null when the file is missing.
dr::SpritePtr Get(std::string_view path);
// Forgets the loaded sprites (tests).
void Clear();

}  // namespace SceneSprites
