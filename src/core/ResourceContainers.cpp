/*
 * Compares assets by ResourceKey, applied to both the request and the stored name, and scans the
 * lists in order, so the first match wins.
 */
#include "core/ResourceContainers.hpp"

#include <cctype>

#include "platform/render/Sprites.hpp"
#include "platform/render/Texture.hpp"

// The extension stays: "Art/Fish.PNG" becomes "fish.png", which does not equal "fish".
std::string ResourceKey(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    std::string key(path);
    // The cast to unsigned char matters, since std::tolower is undefined for negative values other
    // than EOF.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

dr::SpritePtr ResourceSpriteContainer::GetSprite(std::string_view fileName) const {
    const std::string key = ResourceKey(fileName);
    for (const auto& sprite : sprites) {
        if (!sprite) continue;
        const std::string& textureName = sprite->texture ? sprite->texture->name() : sprite->name;
        if (ResourceKey(textureName) == key) return sprite;
    }
    return dr::Sprites::CreateFallback();
}

std::shared_ptr<dr::Material> ResourceMaterialContainer::GetMaterial(
    std::string_view fileName) const {
    const std::string key = ResourceKey(fileName);
    for (const auto& material : materials) {
        if (material && ResourceKey(material->name) == key) return material;
    }
    return std::make_shared<dr::Material>("Unlit/Color");
}

dr::SpritePtr ResourceRodColor::GetLevelNumber(int level) const {
    if (rodLevelNumber.empty()) return nullptr;  // scene data must fill it; never index past it
    // With three entries, level 3 gives index 2, while levels 0 and 4 give -1 and 3 and fall back
    // to entry 0.
    const int index = level - 1;
    if (index < 0 || index >= static_cast<int>(rodLevelNumber.size())) return rodLevelNumber[0];
    return rodLevelNumber[static_cast<std::size_t>(index)];
}
