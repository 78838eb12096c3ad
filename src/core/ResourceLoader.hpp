#pragma once
// Runs the asynchronous loads of the resource manager as timed routines on its own object.
// Each waits for exactly one request and reports once.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/Texture.hpp"

class ResourceLoader : public dr::Behaviour {
  public:
    using SceneCallback = std::function<void()>;
    using TemplateCallback = std::function<void(dr::GameObject*)>;
    using SpriteCallback = std::function<void(dr::SpritePtr)>;
    using TextureCallback = std::function<void(std::shared_ptr<dr::Texture>)>;

    void LoadScene(const std::string& sceneName, SceneCallback callback);
    void LoadScene(int sceneBuildIndex, SceneCallback callback);
    void LoadTemplate(const std::string& pathFileName, TemplateCallback callback);
    void LoadTemplate(const std::string& pathFileName, glm::vec3 position, glm::quat rotation,
                      TemplateCallback callback);
    // Synchronous unless isAsync; the synchronous form always reports (null when not found).
    void LoadSprite(const std::string& pathFileName, SpriteCallback callback, bool isAsync);
    void LoadTexture(const std::string& pathFileName, TextureCallback callback);

  private:
    dr::Routine CoLoadScene(std::shared_ptr<dr::AsyncOperation> op, SceneCallback callback);
    dr::Routine CoLoadTemplate(std::string path, bool placed, glm::vec3 position,
                               glm::quat rotation, TemplateCallback callback);
    dr::Routine CoLoadSprite(std::string path, SpriteCallback callback);
    dr::Routine CoLoadTexture(std::string path, TextureCallback callback);
};
