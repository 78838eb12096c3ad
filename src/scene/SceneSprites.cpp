/*
 * Loads sprites through a cache keyed by full resource path and derives each new sprite's pivot
 * from its file name. The pivot is written before the sprite is stored, so later requests get it
 * already set.
 */
#include "scene/SceneSprites.hpp"

#include <array>
#include <map>
#include <string>

#include "platform/render/Sprites.hpp"

namespace {

std::map<std::string, dr::SpritePtr, std::less<>>& Cache() {
    static std::map<std::string, dr::SpritePtr, std::less<>> cache;
    return cache;
}

std::string_view BaseName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

glm::vec2 PivotFor(std::string_view name) {
    constexpr std::array<std::string_view, 7> bottom{
        "floor_sand", "floor_rocks", "bg_far_reef", "bg_mid_reef", "rock_big", "coral_", "kelp_"};
    if (name == "sea_surface") return {0.5f, 1.f};
    // Prefixes cover numbered variants: kelp_0 and kelp_1 both match kelp_.
    for (std::string_view prefix : bottom) {
        if (name.starts_with(prefix)) return {0.5f, 0.f};
    }
    return {0.5f, 0.5f};
}

}  // namespace

namespace SceneSprites {

dr::SpritePtr Get(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    dr::SpritePtr sprite = dr::Sprites::Load(path);
    if (sprite) sprite->pivot = PivotFor(BaseName(path));
    // A failed load is stored as null too, so a missing file is not tried again until Clear.
    cache.emplace(std::string(path), sprite);
    return sprite;
}

void Clear() {
    Cache().clear();
}

}  // namespace SceneSprites
