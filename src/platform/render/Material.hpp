#pragma once
// How a renderer draws: a main texture, a tint and a few named properties and keywords that game
// code and tweens change ("_Color", "_EmissionColor" with the keyword "_EMISSION", "_MainTex_ST"
// = tiling x, y and offset x, y).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Color.hpp"
#include "platform/render/Texture.hpp"

namespace dr {

class Material {
  public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader = "Sprites/Default";
    std::shared_ptr<Texture> mainTexture;

    Color color() const { return GetColor("_Color"); }
    void color(Color c) { SetColor("_Color", c); }
    glm::vec2 mainTextureOffset() const;
    void mainTextureOffset(glm::vec2 offset);
    glm::vec2 mainTextureScale() const;
    void mainTextureScale(glm::vec2 scale);

    // Unknown properties read as their usual defaults: "_Color" white, "_MainTex_ST" (1, 1, 0, 0),
    // anything else zero.
    bool HasProperty(std::string_view property) const;
    void SetVector(std::string_view property, glm::vec4 value);
    glm::vec4 GetVector(std::string_view property) const;
    void SetColor(std::string_view property, Color c) { SetVector(property, {c.r, c.g, c.b, c.a}); }
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { SetVector(property, {value, 0, 0, 0}); }
    float GetFloat(std::string_view property) const { return GetVector(property).x; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // An independent copy (renderers give each object its own when game code changes it).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  private:
    struct Property {
        std::string name;
        glm::vec4 value;
    };
    const Property* Find(std::string_view property) const;
    std::vector<Property> properties_;
    std::vector<std::string> keywords_;
};

}  // namespace dr
