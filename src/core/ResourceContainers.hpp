#pragma once
// Lists of sprites and materials set up by the scene, looked up by file name. Lookups never
// fail: a miss gives a new neutral fallback.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Sprite.hpp"

class ResourceSpriteContainer : public dr::Behaviour {
  public:
    // Matched by the name of the texture a sprite is cut from, ignoring folders and letter case.
    dr::SpritePtr GetSprite(std::string_view fileName) const;
    std::vector<dr::SpritePtr> sprites;
};

class ResourceMaterialContainer : public dr::Behaviour {
  public:
    std::shared_ptr<dr::Material> GetMaterial(std::string_view fileName) const;
    std::vector<std::shared_ptr<dr::Material>> materials;
};

class ResourceRodColor : public dr::Behaviour {
  public:
    // Level 1 is the first entry; levels outside the list give the first entry too.
    dr::SpritePtr GetLevelNumber(int level) const;
    std::vector<dr::SpritePtr> rodLevelNumber;
};

// The file-name part of a path, lowercased: how containers compare names.
std::string ResourceKey(std::string_view path);
