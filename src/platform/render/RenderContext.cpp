#include "platform/render/RenderContext.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.hpp"

namespace dr {

glm::vec2 RenderContext::ToScreen(glm::vec3 world) const {
    const glm::vec4 p = worldToScreen * glm::vec4(world, 1.f);
    return {p.x, p.y};
}

SDL_Color RenderContext::ToSdl(Color c) {
    auto b = [](float v) {
        return static_cast<Uint8>(
            std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void RenderContext::Begin() {
    vertices_.clear();
    indices_.clear();
}

int RenderContext::AddVertex(glm::vec3 world, glm::vec2 uv, SDL_Color color) {
    const glm::vec2 s = ToScreen(world);
    vertices_.push_back(SDL_Vertex{{s.x, s.y}, color, {uv.x, uv.y}});
    return static_cast<int>(vertices_.size()) - 1;
}

void RenderContext::AddVertexScreen(glm::vec2 s, glm::vec2 uv, SDL_Color color) {
    vertices_.push_back(SDL_Vertex{{s.x, s.y}, color, {uv.x, uv.y}});
}

void RenderContext::AddQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], SDL_Color color) {
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        AddVertex(corners[i], uvs[i], color);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx)
        indices_.push_back(base + i);
}

void RenderContext::Submit(Texture* texture, SDL_BlendMode mode) {
    if (!sdl || vertices_.empty()) return;
    SDL_Texture* t = texture ? texture->ForRenderer(sdl) : nullptr;
    if (t) SDL_SetTextureBlendMode(t, mode);
    SDL_SetRenderDrawBlendMode(sdl, mode);
    SDL_RenderGeometry(sdl, t, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.empty() ? nullptr : indices_.data(),
                       static_cast<int>(indices_.size()));
    if (t && mode != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void RenderContext::Flush(Texture* texture, SDL_BlendMode mode) {
    Submit(texture, mode);
}

void RenderContext::Redraw(Texture* texture, SDL_Color color, SDL_BlendMode mode) {
    for (SDL_Vertex& v : vertices_) {
        // The blend weighs by alpha, so transparent texels stay untouched.
        v.color = SDL_Color{color.r, color.g, color.b, v.color.a};
    }
    Submit(texture, mode);
}

}  // namespace dr
