/*
 * Stores material properties as named four-component vectors in a small list searched in order.
 * Colours, floats and texture tiling or offset are all views of those vectors, so everything is
 * read through GetVector and written through SetVector. Keywords are a separate list without
 * duplicates.
 */
#include "platform/render/Material.hpp"

#include <algorithm>

namespace dr {

// The pointer goes stale once SetVector appends a property, so it is only for immediate use.
const Material::Property* Material::Find(std::string_view property) const {
    for (const Property& p : properties_) {
        if (p.name == property) return &p;
    }
    return nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    return Find(property) != nullptr;
}

// Overwrites an existing entry or appends one, which keeps names unique.
void Material::SetVector(std::string_view property, glm::vec4 value) {
    for (Property& p : properties_) {
        if (p.name == property) {
            p.value = value;
            return;
        }
    }
    properties_.push_back({std::string(property), value});
}

// A default is returned without being stored, so HasProperty stays false for it.
glm::vec4 Material::GetVector(std::string_view property) const {
    if (const Property* p = Find(property)) return p->value;
    if (property == "_Color") return {1, 1, 1, 1};
    if (property == "_MainTex_ST") return {1, 1, 0, 0};
    return {0, 0, 0, 0};
}

Color Material::GetColor(std::string_view property) const {
    const glm::vec4 v = GetVector(property);
    return {v.x, v.y, v.z, v.w};
}

glm::vec2 Material::mainTextureOffset() const {
    const glm::vec4 st = GetVector("_MainTex_ST");
    return {st.z, st.w};
}

// Tiling shares the vector and must be read back first: offset (0.5, 0) on a new material stores
// (1, 1, 0.5, 0).
void Material::mainTextureOffset(glm::vec2 offset) {
    const glm::vec4 st = GetVector("_MainTex_ST");
    SetVector("_MainTex_ST", {st.x, st.y, offset.x, offset.y});
}

glm::vec2 Material::mainTextureScale() const {
    const glm::vec4 st = GetVector("_MainTex_ST");
    return {st.x, st.y};
}

void Material::mainTextureScale(glm::vec2 scale) {
    const glm::vec4 st = GetVector("_MainTex_ST");
    SetVector("_MainTex_ST", {scale.x, scale.y, st.z, st.w});
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace dr
