#pragma once
// The game's facade over resources loaded by path and the sprite lists set up in the scene.
#include <string>
#include <vector>

#include "core/ResourceContainers.hpp"
#include "core/ResourceLoader.hpp"
#include "core/SingletonComponent.hpp"

class ResourceManager : public SingletonComponent<ResourceManager> {
  public:
    // Gives a fallback sprite when the container is unset or has no match.
    dr::SpritePtr GetCommonSprite(const std::string& fileName) const;

    void LoadScene(const std::string& sceneName, ResourceLoader::SceneCallback callback);
    void LoadScene(int sceneBuildIndex, ResourceLoader::SceneCallback callback);
    // The callback is not called when the path has no registered template.
    void LoadTemplate(const std::string& pathFileName, ResourceLoader::TemplateCallback callback);
    void LoadTemplate(const std::string& pathFileName, glm::vec3 position, glm::quat rotation,
                      ResourceLoader::TemplateCallback callback);
    void LoadTexture(const std::string& pathFileName, ResourceLoader::TextureCallback callback);
    void LoadSpirte(const std::string& pathFileName, ResourceLoader::SpriteCallback callback);

    // Fills the common container (made on this object when the scene set none) with the
    // sprites at these resource paths, loaded at once; a path that finds nothing is left out.
    // The scene calls it with the mission icons.
    void LoadCommonSprites(const std::vector<std::string>& pathFileNames);

    // May be left unset; Loader() then adds one on this object.
    dr::Ref<ResourceLoader> loader;
    dr::Ref<ResourceSpriteContainer> commonContainer;

  private:
    void ChangeTexture(dr::GameObject& target, const std::string& path,
                       const std::string& textureName);
    ResourceLoader* Loader();
};
