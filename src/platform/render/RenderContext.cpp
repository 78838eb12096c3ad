#include "platform/render/RenderContext.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace {

// SDL's software renderer can crash on a textured rectangle that reaches far outside the
// output, so an axis-aligned quad is cut to the output first (its UVs are linear in x and y).
// Returns false when nothing of it is visible. Other quads pass unchanged.
bool ClipAxisAligned(SDL_Renderer* sdl, glm::vec2 s[4], glm::vec2 uv[4]) {
    const bool aligned =
        (s[0].y == s[1].y && s[1].x == s[2].x && s[2].y == s[3].y && s[3].x == s[0].x) ||
        (s[0].x == s[1].x && s[1].y == s[2].y && s[2].x == s[3].x && s[3].y == s[0].y);
    if (!aligned) return true;
    int w = 0, h = 0;
    if (!sdl || SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return true;
    float x0 = s[0].x, x1 = s[0].x, y0 = s[0].y, y1 = s[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, s[i].x), x1 = std::max(x1, s[i].x);
        y0 = std::min(y0, s[i].y), y1 = std::max(y1, s[i].y);
    }
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    if (x0 >= 0.f && y0 >= 0.f && x1 <= W && y1 <= H) return true;
    if (x1 <= 0.f || y1 <= 0.f || x0 >= W || y0 >= H || x1 <= x0 || y1 <= y0) return false;
    // The UV of each corner of the box (left/right, top/bottom).
    glm::vec2 cornerUv[2][2];
    for (int i = 0; i < 4; ++i)
        cornerUv[s[i].x == x1][s[i].y == y1] = uv[i];
    auto uvAt = [&](float x, float y) {
        const float tx = (x - x0) / (x1 - x0), ty = (y - y0) / (y1 - y0);
        const glm::vec2 top = cornerUv[0][0] + (cornerUv[1][0] - cornerUv[0][0]) * tx;
        const glm::vec2 bottom = cornerUv[0][1] + (cornerUv[1][1] - cornerUv[0][1]) * tx;
        return top + (bottom - top) * ty;
    };
    for (int i = 0; i < 4; ++i) {
        s[i].x = std::clamp(s[i].x, 0.f, W);
        s[i].y = std::clamp(s[i].y, 0.f, H);
        uv[i] = uvAt(s[i].x, s[i].y);
    }
    return true;
}

}  // namespace

void RenderContext::AddQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], SDL_Color color) {
    glm::vec2 screen[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        screen[i] = ToScreen(corners[i]);
        uv[i] = uvs[i];
    }
    if (!ClipAxisAligned(sdl, screen, uv)) return;
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        AddVertexScreen(screen[i], uv[i], color);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx)
        indices_.push_back(base + i);
}

bool RenderContext::SubmitUprightQuads(Texture* texture, SDL_Texture* t) {
    const std::size_t n = vertices_.size();
    if (n % 4 != 0 || indices_.size() != n / 4 * 6) return false;
    const int pattern[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t q = 0; q < n / 4; ++q) {
        const int base = static_cast<int>(q * 4);
        for (int k = 0; k < 6; ++k) {
            if (indices_[q * 6 + static_cast<std::size_t>(k)] != base + pattern[k]) return false;
        }
        const SDL_Vertex* v = &vertices_[q * 4];
        const bool upright =
            v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
            v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
        const bool sameColour = std::memcmp(&v[0].color, &v[1].color, sizeof(SDL_Color)) == 0 &&
                                std::memcmp(&v[0].color, &v[2].color, sizeof(SDL_Color)) == 0 &&
                                std::memcmp(&v[0].color, &v[3].color, sizeof(SDL_Color)) == 0;
        if (!upright || !sameColour) return false;
    }
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    for (std::size_t q = 0; q < n / 4; ++q) {
        const SDL_Vertex* v = &vertices_[q * 4];
        // v[0] and v[2] are opposite corners.
        const SDL_FPoint p0 = v[0].position, p2 = v[2].position;
        const SDL_FPoint t0 = v[0].tex_coord, t2 = v[2].tex_coord;
        const SDL_FRect dst{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::abs(p2.x - p0.x),
                            std::abs(p2.y - p0.y)};
        // Texels of the picture; a corner whose u or v is the larger one is mirrored.
        const float u0 = std::min(t0.x, t2.x) * tw, u1 = std::max(t0.x, t2.x) * tw;
        const float w0 = std::min(t0.y, t2.y) * th, w1 = std::max(t0.y, t2.y) * th;
        SDL_Rect src{static_cast<int>(std::floor(u0)), static_cast<int>(std::floor(w0)), 0, 0};
        src.w = std::max(1, static_cast<int>(std::ceil(u1)) - src.x);
        src.h = std::max(1, static_cast<int>(std::ceil(w1)) - src.y);
        const bool mirrorX = (p0.x < p2.x) != (t0.x < t2.x);
        const bool mirrorY = (p0.y < p2.y) != (t0.y < t2.y);
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(t, v[0].color.r, v[0].color.g, v[0].color.b);
        SDL_SetTextureAlphaMod(t, v[0].color.a);
        SDL_RenderCopyExF(sdl, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

void RenderContext::Submit(Texture* texture, SDL_BlendMode mode) {
    if (!sdl || vertices_.empty()) return;
    SDL_Texture* t = texture ? texture->ForRenderer(sdl) : nullptr;
    if (t) SDL_SetTextureBlendMode(t, mode);
    SDL_SetRenderDrawBlendMode(sdl, mode);
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!(t && software && SubmitUprightQuads(texture, t))) {
        SDL_RenderGeometry(sdl, t, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.empty() ? nullptr : indices_.data(),
                           static_cast<int>(indices_.size()));
    }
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
