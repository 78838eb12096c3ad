/*
 * Turns the UI's drawing calls into SDL calls on the renderer given to Begin. Sprites and free
 * quads become textured triangles flushed through geometry_, while flat rectangles and text go
 * straight to SDL. Clips form a stack whose top is mirrored in SDL's clip rect, or in clippedOut_
 * when it is empty. Drawing and clipping belong between Begin and End, since End drops the
 * renderer.
 */
#include "platform/render/SdlPainter.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/render/DrawStats.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/TextureDetail.hpp"

namespace dr {
namespace {

constexpr float kDegToRad = 0.017453292f;

// The comparisons also turn away a NaN width or height, as NaN is not greater than zero.
bool Drawable(const RectF& r) {
    return r.w > 0.f && r.h > 0.f && std::isfinite(r.x) && std::isfinite(r.y) &&
           std::isfinite(r.w) && std::isfinite(r.h);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) {
    Begin(renderer);
}

SdlPainter::~SdlPainter() {
    End();
}

void SdlPainter::Begin(SDL_Renderer* renderer) {
    sdl_ = renderer;
    geometry_.sdl = renderer;
    clips_.clear();
    // Capacity survives clear(), so clips nested up to 16 deep don't allocate after the first
    // frame.
    clips_.reserve(16);
    clippedOut_ = false;
}

// A second call does nothing to SDL because sdl_ is already null, so the destructor can follow an
// explicit End. The renderer must still exist when End runs with one attached, as its clip rect is
// reset through it.
void SdlPainter::End() {
    if (sdl_) SDL_RenderSetClipRect(sdl_, nullptr);
    sdl_ = nullptr;
    geometry_.sdl = nullptr;
}

// Corners must run round the outline, because the quad is cut into two triangles along the
// diagonal from 0 to 2. Texture positions are divided by the texture's size: pixel 64 of a 256
// wide texture becomes 0.25. Without a texture the divisor is 1.
void SdlPainter::Quad(Texture* tex, const glm::vec2 pos[4], const glm::vec2 uvPx[4], Color color) {
    if (clippedOut_) return;
    geometry_.Begin();
    const SDL_Color c = RenderContext::ToSdl(color);
    const float tw = tex ? static_cast<float>(tex->width()) : 1.f;
    const float th = tex ? static_cast<float>(tex->height()) : 1.f;
    for (int i = 0; i < 4; ++i)
        geometry_.AddVertexScreen(pos[i], {uvPx[i].x / tw, uvPx[i].y / th}, c);
    for (int i : {0, 1, 2, 0, 2, 3})
        geometry_.AddIndex(i);
    geometry_.Flush(tex);
}

void SdlPainter::DrawSprite(const Sprite& sprite, const RectF& dst, Color color,
                            float rotationDegrees) {
    if (!Drawable(dst) || color.a <= 0.f) return;
    // Screen pixels per sprite pixel on the more enlarged axis: a 100 x 50 sprite drawn at 200 x
    // 150 gives 3. PickDetail chooses the texture by it, and the texture coordinates below must
    // come from the rectangle it returns with that texture.
    const float mag =
        sprite.rect.w > 0.f ? std::max(dst.w / sprite.rect.w, dst.h / sprite.rect.h) : 1.f;
    const TexturePick pick = PickDetail(sprite, mag);
    const RectF& r = pick.rect;
    glm::vec2 pos[4] = {{dst.x, dst.y},
                        {dst.x + dst.w, dst.y},
                        {dst.x + dst.w, dst.y + dst.h},
                        {dst.x, dst.y + dst.h}};
    if (rotationDegrees != 0.f) {
        const glm::vec2 c{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
        // y grows down, so a counter-clockwise turn on screen is a negative angle here.
        const float a = -rotationDegrees * kDegToRad;
        const float cs = std::cos(a), sn = std::sin(a);
        for (glm::vec2& p : pos) {
            const glm::vec2 d = p - c;
            // At 90 degrees a is -90, so an offset of (1, 0) becomes (0, -1): the right side moves
            // to the top.
            p = c + glm::vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        }
    }
    const glm::vec2 uv[4] = {
        {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    Quad(pick.texture, pos, uv, color);
}

void SdlPainter::DrawSpriteFilled(const Sprite& sprite, const RectF& dst, Color color,
                                  FillMethod method, float amount) {
    if (!Drawable(dst) || color.a <= 0.f || clippedOut_) return;
    // An infinite or NaN amount counts as 0 and draws nothing.
    amount = std::clamp(std::isfinite(amount) ? amount : 0.f, 0.f, 1.f);
    if (amount <= 0.f) return;
    const float mag =
        sprite.rect.w > 0.f ? std::max(dst.w / sprite.rect.w, dst.h / sprite.rect.h) : 1.f;
    const TexturePick pick = PickDetail(sprite, mag);
    const RectF& r = pick.rect;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        RectF d = dst;
        RectF s = r;
        // The source shrinks along with the destination, so the picture is cropped, not squeezed:
        // 0.25 of a 200 wide box draws the left quarter of the sprite 50 wide.
        if (method == FillMethod::Horizontal) {
            d.w *= amount;
            s.w *= amount;
        } else {
            // Filled from the bottom up.
            d.y += d.h * (1.f - amount);
            // The height is scaled only after y has moved by a share of the full height. With y 0,
            // height 100 and amount 0.3, y becomes 70 and the height 30, so the bottom edge stays
            // at 100.
            d.h *= amount;
            s.y += s.h * (1.f - amount);
            s.h *= amount;
        }
        const glm::vec2 pos[4] = {
            {d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
        const glm::vec2 uv[4] = {
            {s.x, s.y}, {s.x + s.w, s.y}, {s.x + s.w, s.y + s.h}, {s.x, s.y + s.h}};
        Quad(pick.texture, pos, uv, color);
        return;
    }
    // Radial: a fan from the centre, clockwise from the top.
    const float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
    const glm::vec2 c{dst.x + hw, dst.y + hh};
    const float sweep = amount * 360.f;
    // Angle from straight up to the top right corner: 45 degrees for a square, about 63.4 for a
    // 200 x 100 box. The other corners mirror it.
    const float corner = std::atan2(hw, hh) / kDegToRad;
    float angles[8];
    int n = 0;
    angles[n++] = 0.f;
    for (float a : {corner, 180.f - corner, 180.f + corner, 360.f - corner}) {
        // Corners inside the sweep become rim points, otherwise a triangle would cut straight
        // across them. They are tried in rising order, which keeps the fan in sequence: a square
        // at amount 0.5 gets 0, 45, 135 and 180. With both ends there are at most six angles.
        if (a > 0.f && a < sweep) angles[n++] = a;
    }
    angles[n++] = sweep;
    // Finds where a ray from the centre leaves the box: the nearer of the distances to the
    // vertical and horizontal sides. A ray parallel to a side gets a huge distance to it, so the
    // other one wins.
    auto edge = [&](float deg) {
        const float rad = deg * kDegToRad;
        const glm::vec2 dir{std::sin(rad), -std::cos(rad)};
        const float tx = std::fabs(dir.x) > 1e-6f ? hw / std::fabs(dir.x) : 1e9f;
        const float ty = std::fabs(dir.y) > 1e-6f ? hh / std::fabs(dir.y) : 1e9f;
        return c + dir * std::min(tx, ty);
    };
    const float tw = pick.texture ? static_cast<float>(pick.texture->width()) : 1.f;
    const float th = pick.texture ? static_cast<float>(pick.texture->height()) : 1.f;
    // Maps a point by its place in the whole of dst, so the picture stays put while the amount
    // grows.
    auto uvOf = [&](glm::vec2 p) {
        const float u = (p.x - dst.x) / dst.w, v = (p.y - dst.y) / dst.h;
        return glm::vec2{(r.x + u * r.w) / tw, (r.y + v * r.h) / th};
    };
    const SDL_Color sc = RenderContext::ToSdl(color);
    geometry_.Begin();
    geometry_.AddVertexScreen(c, uvOf(c), sc);
    for (int i = 0; i < n; ++i) {
        const glm::vec2 p = edge(angles[i]);
        geometry_.AddVertexScreen(p, uvOf(p), sc);
    }
    // Vertex 0 is the centre and the rim points are 1 to n, so n points make n - 1 triangles.
    for (int i = 1; i < n; ++i) {
        geometry_.AddIndex(0);
        geometry_.AddIndex(i);
        geometry_.AddIndex(i + 1);
    }
    geometry_.Flush(pick.texture);
}

void SdlPainter::FillRect(const RectF& dst, Color color) {
    if (!Drawable(dst) || color.a <= 0.f || clippedOut_) return;
    const SDL_Color c = RenderContext::ToSdl(color);
    // SDL's drawing blend mode starts as none, which would ignore the colour's alpha.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{dst.x, dst.y, dst.w, dst.h};
    DrawStats::Current().Count(true, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    SDL_RenderFillRectF(sdl_, &r);
}

void SdlPainter::FillQuad(const glm::vec2 (&corners)[4], Color color) {
    // An empty clip is caught in Quad.
    if (color.a <= 0.f) return;
    const glm::vec2 uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    Quad(nullptr, corners, uv, color);
}

void SdlPainter::DrawSpriteTiled(const Sprite& sprite, const RectF& dst, Color color,
                                 glm::vec2 tiling, glm::vec2 offset) {
    if (!Drawable(dst) || color.a <= 0.f || clippedOut_) return;
    // Written as negations so that NaN tiling also lands here. Such tiling, or more than 4096
    // tiles, falls back to one stretched sprite with the offset ignored.
    if (!(tiling.x > 0.f) || !(tiling.y > 0.f) || tiling.x * tiling.y > 4096.f) {
        DrawSprite(sprite, dst, color);
        return;
    }
    const RectF r = sprite.rect;
    // In tile units across dst: u from offset.x to offset.x + tiling.x; each whole tile range is a
    // quad whose texture coordinates stay inside one copy of the sprite.
    auto spans = [](float start, float length, auto&& each) {
        float u = start;
        const float end = start + length;
        // Cuts at whole numbers: start 0.25 and length 2 give 0.25 to 1, 1 to 2 and 2 to 2.25. The
        // small tolerance drops a sliver left by float rounding.
        while (u < end - 1e-5f) {
            const float next = std::min(end, std::floor(u) + 1.f);
            each(u, next);
            u = next;
        }
    };
    spans(offset.x, tiling.x, [&](float u0, float u1) {
        spans(offset.y, tiling.y, [&](float v0, float v1) {
            // The end is the start plus the length, not its own fraction: for the span 1 to 2 that
            // fraction would be 0 and the tile would have no width. floor also handles negative
            // offsets, as -0.25 becomes 0.75.
            const float fu0 = u0 - std::floor(u0), fu1 = fu0 + (u1 - u0);
            const float fv0 = v0 - std::floor(v0), fv1 = fv0 + (v1 - v0);
            // Tile edges on whole pixels: neighbours then share an edge exactly, where edges at
            // fractions of a pixel leave a hairline between them on some renderers.
            const float x0 = std::round(dst.x + (u0 - offset.x) / tiling.x * dst.w);
            const float x1 = std::round(dst.x + (u1 - offset.x) / tiling.x * dst.w);
            // Texture v runs up like a material's; screen y runs down.
            const float y1 = std::round(dst.y + dst.h - (v0 - offset.y) / tiling.y * dst.h);
            const float y0 = std::round(dst.y + dst.h - (v1 - offset.y) / tiling.y * dst.h);
            // Rounding can shrink a narrow span to nothing.
            if (x1 <= x0 || y1 <= y0) return;
            const glm::vec2 pos[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            const float sx0 = r.x + fu0 * r.w, sx1 = r.x + fu1 * r.w;
            // v is flipped to match the sprite's rows, which run down: a span from 0 to 0.5 takes
            // the lower half of the sprite.
            const float sy0 = r.y + (1.f - fv1) * r.h, sy1 = r.y + (1.f - fv0) * r.h;
            const glm::vec2 uv[4] = {{sx0, sy0}, {sx1, sy0}, {sx1, sy1}, {sx0, sy1}};
            Quad(sprite.texture.get(), pos, uv, color);
        });
    });
}

void SdlPainter::DrawText(std::string_view utf8, const TextStyle& style, const RectF& box,
                          Color color) {
    if (utf8.empty() || color.a <= 0.f || clippedOut_) return;
    auto tex = Fonts::TextTexture(utf8, style, box.w);
    if (!tex) return;
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    float x = box.x, y = box.y;
    // The text keeps its texture's size and the anchor only places it, so text larger than the box
    // runs over its edges. Left and upper anchors keep the box's corner; a lower anchor puts text
    // 40 high in a box 100 high 60 below the top.
    switch (style.anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            x = box.x + (box.w - w) * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            x = box.x + box.w - w;
            break;
        default:
            break;
    }
    switch (style.anchor) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            y = box.y + (box.h - h) * 0.5f;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            y = box.y + box.h - h;
            break;
        default:
            break;
    }
    // Whole pixels keep glyphs crisp.
    x = std::round(x);
    y = std::round(y);
    SDL_Texture* t = tex->ForRenderer(sdl_);
    if (!t) return;
    const SDL_Color c = RenderContext::ToSdl(color);
    // SDL keeps these on the texture between draws, so both are set before each copy, or an
    // earlier tint would remain.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const SDL_FRect d{x, y, w, h};
    DrawStats::Current().Count(true, x, y, x + w, y + h);
    SDL_RenderCopyF(sdl_, t, nullptr, &d);
}

void SdlPainter::ApplyClip() {
    if (clips_.empty()) {
        clippedOut_ = false;
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const RectF& c = clips_.back();
    // Rounds outwards so that partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21.
    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.x + c.w)),
              y1 = static_cast<int>(std::ceil(c.y + c.h));
    // For an empty clip SDL keeps its previous rectangle, so every drawing method has to heed
    // clippedOut_, either itself or through Quad.
    clippedOut_ = x1 <= x0 || y1 <= y0;
    if (clippedOut_) return;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(sdl_, &r);
}

// Each entry is stored already cut to the one below it, so PopClip only has to apply the new top.
// Pushing 80 to 150 inside 0 to 100 stores 80 to 100; a clip wholly outside gets zero size, which
// ApplyClip treats as empty.
void SdlPainter::PushClip(const RectF& clip) {
    RectF c = clip;
    if (!clips_.empty()) {
        const RectF& o = clips_.back();
        const float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        const float x1 = std::min(c.x + c.w, o.x + o.w), y1 = std::min(c.y + c.h, o.y + o.h);
        c = RectF{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clips_.push_back(c);
    ApplyClip();
}

void SdlPainter::PopClip() {
    // A pop on an empty stack is harmless and leaves drawing unclipped.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

}  // namespace dr
