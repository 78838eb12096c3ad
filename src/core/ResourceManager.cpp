/*
 * Routes loads by path to one ResourceLoader and keeps a container of common sprites beside it.
 * Each load goes through Loader(), which adds the loader component on demand, so callers need not
 * set one up. Results come back through the callback handed in. The common list is filled the same
 * way, by callbacks that append to the container.
 */
#include "core/ResourceManager.hpp"

#include "platform/render/Renderer.hpp"
#include "platform/render/Sprites.hpp"

ResourceLoader* ResourceManager::Loader() {
    // Scene data normally provides the loader; a missing one is made here so loads still run.
    if (!loader) loader = gameObject().AddComponent<ResourceLoader>();
    return loader.Get();
}

void ResourceManager::LoadCommonSprites(const std::vector<std::string>& pathFileNames) {
    if (!commonContainer) commonContainer = gameObject().AddComponent<ResourceSpriteContainer>();
    for (const std::string& path : pathFileNames) {
        // The load is synchronous, so each callback has run before the next path is tried and the
        // sprites keep the order of the paths. A second call appends to the list, without a check
        // for duplicates.
        LoadSpirte(path, [this](dr::SpritePtr sprite) {
            if (sprite && commonContainer) commonContainer->sprites.push_back(std::move(sprite));
        });
    }
}

dr::SpritePtr ResourceManager::GetCommonSprite(const std::string& fileName) const {
    if (!commonContainer) return dr::Sprites::CreateFallback();
    return commonContainer->GetSprite(fileName);
}

void ResourceManager::LoadScene(const std::string& sceneName,
                                ResourceLoader::SceneCallback callback) {
    Loader()->LoadScene(sceneName, std::move(callback));
}

void ResourceManager::LoadScene(int sceneBuildIndex, ResourceLoader::SceneCallback callback) {
    Loader()->LoadScene(sceneBuildIndex, std::move(callback));
}

void ResourceManager::LoadTemplate(const std::string& pathFileName,
                                   ResourceLoader::TemplateCallback callback) {
    Loader()->LoadTemplate(pathFileName, std::move(callback));
}

void ResourceManager::LoadTemplate(const std::string& pathFileName, glm::vec3 position,
                                   glm::quat rotation, ResourceLoader::TemplateCallback callback) {
    Loader()->LoadTemplate(pathFileName, position, rotation, std::move(callback));
}

void ResourceManager::LoadTexture(const std::string& pathFileName,
                                  ResourceLoader::TextureCallback callback) {
    Loader()->LoadTexture(pathFileName, std::move(callback));
}

void ResourceManager::LoadSpirte(const std::string& pathFileName,
                                 ResourceLoader::SpriteCallback callback) {
    // false picks the synchronous form, in which the callback also runs, with null, when nothing
    // is found.
    Loader()->LoadSprite(pathFileName, std::move(callback), false);
}

// The two strings are joined as they stand, so path must bring its own slash: "Icons/" and "a"
// give "Icons/a".
void ResourceManager::ChangeTexture(dr::GameObject& target, const std::string& path,
                                    const std::string& textureName) {
    dr::Ref<dr::Renderer> renderer = target.GetComponentInChildren<dr::Renderer>(true);
    if (!renderer) return;
    // The load may finish after the target is gone, so the lambda holds a Ref and looks it up
    // again instead of keeping a raw pointer.
    LoadTexture(path + textureName, [renderer](std::shared_ptr<dr::Texture> texture) {
        if (dr::Renderer* r = renderer.Get()) r->material()->mainTexture = std::move(texture);
    });
}
