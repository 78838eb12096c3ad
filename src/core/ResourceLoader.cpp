/*
 * Starts a coroutine for each scene, template or texture request, and for sprites when asked.
 * Scene loads wait on the engine's operation; the others wait a frame and then do the lookup in
 * one step. A template path that is not registered ends without a callback, while the sprite and
 * texture routines pass on their result even when it is null.
 */
#include "core/ResourceLoader.hpp"

#include "core/TemplateLibrary.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/render/Textures.hpp"

namespace {

// Covers the full texture, with the pivot at its middle; a missing texture gives a null sprite.
dr::SpritePtr WholeSprite(const std::shared_ptr<dr::Texture>& texture) {
    if (!texture) return nullptr;
    return dr::Sprites::FromTexture(texture,
                                    dr::RectF{0, 0, static_cast<float>(texture->width()),
                                              static_cast<float>(texture->height())},
                                    {0.5f, 0.5f});
}

}  // namespace

void ResourceLoader::LoadScene(const std::string& sceneName, SceneCallback callback) {
    // The load is requested here, while the argument is evaluated; the routine only waits for it.
    StartCoroutine(CoLoadScene(dr::SceneManager::LoadSceneAsync(sceneName), std::move(callback)));
}

void ResourceLoader::LoadScene(int sceneBuildIndex, SceneCallback callback) {
    StartCoroutine(
        CoLoadScene(dr::SceneManager::LoadSceneAsync(sceneBuildIndex), std::move(callback)));
}

dr::Routine ResourceLoader::CoLoadScene(std::shared_ptr<dr::AsyncOperation> op,
                                        SceneCallback callback) {
    // With no operation there is nothing to wait for, and the callback runs at once.
    if (op) co_await dr::WaitUntil{[op] { return op->isDone; }};
    if (callback) callback();
}

void ResourceLoader::LoadTemplate(const std::string& pathFileName, TemplateCallback callback) {
    // With placed false, the empty position and rotation are ignored.
    StartCoroutine(CoLoadTemplate(pathFileName, false, {}, {}, std::move(callback)));
}

void ResourceLoader::LoadTemplate(const std::string& pathFileName, glm::vec3 position,
                                  glm::quat rotation, TemplateCallback callback) {
    StartCoroutine(CoLoadTemplate(pathFileName, true, position, rotation, std::move(callback)));
}

// Parameters are taken by value because the coroutine outlives the call, and a reference could
// dangle after the wait.
dr::Routine ResourceLoader::CoLoadTemplate(std::string path, bool placed, glm::vec3 position,
                                           glm::quat rotation, TemplateCallback callback) {
    co_await dr::NextFrame{};
    // Looked up after the wait, so a template registered in the meantime is found.
    const dr::Template* tmpl = TemplateLibrary::Find(path);
    if (!callback || !tmpl) co_return;
    callback(placed ? dr::Instantiate(*tmpl, position, rotation) : dr::Instantiate(*tmpl));
}

void ResourceLoader::LoadSprite(const std::string& pathFileName, SpriteCallback callback,
                                bool isAsync) {
    if (isAsync) {
        StartCoroutine(CoLoadSprite(pathFileName, std::move(callback)));
        return;
    }
    // Here the callback runs before LoadSprite returns.
    auto sprite = WholeSprite(dr::Textures::Load(pathFileName));
    if (callback) callback(std::move(sprite));
}

dr::Routine ResourceLoader::CoLoadSprite(std::string path, SpriteCallback callback) {
    co_await dr::NextFrame{};
    if (callback) callback(WholeSprite(dr::Textures::Load(path)));
}

void ResourceLoader::LoadTexture(const std::string& pathFileName, TextureCallback callback) {
    StartCoroutine(CoLoadTexture(pathFileName, std::move(callback)));
}

dr::Routine ResourceLoader::CoLoadTexture(std::string path, TextureCallback callback) {
    co_await dr::NextFrame{};
    if (callback) callback(dr::Textures::Load(path));
}
