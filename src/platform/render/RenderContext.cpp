#include "platform/render/RenderContext.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/render/DrawStats.hpp"
#include "platform/render/SizedRasters.hpp"
#include "platform/render/Texture.hpp"

namespace dr {

// Takes x and y without dividing by w, so worldToScreen has to be an affine mapping, without
// perspective.
glm::vec2 RenderContext::ToScreen(glm::vec3 world) const {
    const glm::vec4 p = worldToScreen * glm::vec4(world, 1.f);
    return {p.x, p.y};
}

bool& RenderContext::PlainDrawing() {
    static bool plain = [] {
        const char* env = std::getenv("DEEPRUN_PLAIN_DRAWING");
        return env && env[0] == '1';
    }();
    return plain;
}

// Values that are not finite become 0, infinity included, because clamp lets a NaN through and
// rounding one has no defined result. 0.5 gives 127.5, which rounds to 128.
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
    quadsOnly_ = true;
}

// The index returned is the one to pass to AddIndex. Loose vertices end the quads-only state,
// since the cutting in Submit walks the buffer in groups of four.
int RenderContext::AddVertex(glm::vec3 world, glm::vec2 uv, SDL_Color color) {
    quadsOnly_ = false;
    const glm::vec2 s = ToScreen(world);
    vertices_.push_back(SDL_Vertex{{s.x, s.y}, color, {uv.x, uv.y}});
    return static_cast<int>(vertices_.size()) - 1;
}

// Takes pixels as they are; worldToScreen is not applied.
void RenderContext::AddVertexScreen(glm::vec2 s, glm::vec2 uv, SDL_Color color) {
    quadsOnly_ = false;
    vertices_.push_back(SDL_Vertex{{s.x, s.y}, color, {uv.x, uv.y}});
}

namespace {

constexpr int kQuadPattern[6] = {0, 1, 2, 0, 2, 3};
// Quads stretched by more than this share of their scale are drawn scaled every time.
constexpr float kMaxStretch = 0.1f;

// SDL's software renderer can crash on a textured rectangle that reaches far outside the
// output, so an axis-aligned quad is cut to the output first (its UVs are linear in x and y).
// Returns false when nothing of it is visible. Other quads pass unchanged.
bool ClipAxisAligned(int w, int h, SDL_Vertex* v) {
    // Edge 0-1 may lie flat or stand upright, so quads turned by 90 degrees count too. The
    // comparison is exact: a slight tilt makes the quad pass uncut.
    const bool aligned =
        (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x) ||
        (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
         v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y);
    // A size of 0 means that the output size could not be read; the quad is then left alone.
    if (!aligned || w <= 0 || h <= 0) return true;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    if (x0 >= 0.f && y0 >= 0.f && x1 <= W && y1 <= H) return true;
    // Flat boxes are dropped here as well, which keeps the divisions below away from zero.
    if (x1 <= 0.f || y1 <= 0.f || x0 >= W || y0 >= H || x1 <= x0 || y1 <= y0) return false;
    // The UV of each corner of the box (left/right, top/bottom).
    SDL_FPoint cornerUv[2][2];
    // First index: on the right edge; second index: on the bottom edge.
    for (int i = 0; i < 4; ++i)
        cornerUv[v[i].position.x == x1][v[i].position.y == y1] = v[i].tex_coord;
    auto lerp = [](SDL_FPoint a, SDL_FPoint b, float t) {
        return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    // Each corner is moved to the border and its UV worked out again from its place in the old
    // box. With x from -50 to 150 and an output 100 wide, the ends move to 0 and 100, so tx is
    // 0.25 and 0.75.
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint& p = v[i].position;
        p.x = std::clamp(p.x, 0.f, W);
        p.y = std::clamp(p.y, 0.f, H);
        const float tx = (p.x - x0) / (x1 - x0), ty = (p.y - y0) / (y1 - y0);
        v[i].tex_coord = lerp(lerp(cornerUv[0][0], cornerUv[1][0], tx),
                              lerp(cornerUv[0][1], cornerUv[1][1], tx), ty);
    }
    return true;
}

// An upright quad as a blit: the screen rectangle and the texel span it shows, mirrored when
// the texels run against the screen axis.
struct Blit {
    float x0, y0, x1, y1;  // screen
    float u0, v0, u1, v1;  // texels, u0 < u1 and v0 < v1
    bool mirrorX, mirrorY;
};

Blit ToBlit(const SDL_Vertex* v, float tw, float th) {
    // v[0] and v[2] are opposite corners.
    const SDL_FPoint p0 = v[0].position, p2 = v[2].position;
    const SDL_FPoint t0 = v[0].tex_coord, t2 = v[2].tex_coord;
    Blit b{};
    b.x0 = std::min(p0.x, p2.x), b.x1 = std::max(p0.x, p2.x);
    b.y0 = std::min(p0.y, p2.y), b.y1 = std::max(p0.y, p2.y);
    b.u0 = std::min(t0.x, t2.x) * tw, b.u1 = std::max(t0.x, t2.x) * tw;
    b.v0 = std::min(t0.y, t2.y) * th, b.v1 = std::max(t0.y, t2.y) * th;
    // Mirrored when position and texel run in opposite directions: x going from 10 to 50 while u
    // goes from 1 to 0. In y, an ordinary quad starts at the bottom with the larger y and the
    // larger v, so both tests are false and agree.
    b.mirrorX = (p0.x < p2.x) != (t0.x < t2.x);
    b.mirrorY = (p0.y < p2.y) != (t0.y < t2.y);
    return b;
}

// Cuts the blit to [0, w] x [0, h]; false when nothing is left.
bool ClipBlit(Blit& b, int w, int h) {
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    if (b.x1 <= 0.f || b.y1 <= 0.f || b.x0 >= W || b.y0 >= H) return false;
    // Written as negations so that a NaN is refused too.
    if (!(b.x1 > b.x0) || !(b.y1 > b.y0)) return false;
    // Texels per screen pixel, taken before the cuts change either span.
    const float kx = (b.u1 - b.u0) / (b.x1 - b.x0), ky = (b.v1 - b.v0) / (b.y1 - b.y0);
    // Cutting the low screen side takes texels from the low end unless mirrored.
    auto cut = [](float& s0, float& s1, float limit, float k, float& t0, float& t1, bool mirror) {
        // With s0 = -10 and 2 texels per pixel, 20 texels go: a span of 0 to 80 becomes 20 to 80,
        // or 0 to 60 when mirrored.
        if (s0 < 0.f) {
            (mirror ? t1 : t0) += (mirror ? -1.f : 1.f) * (0.f - s0) * k;
            s0 = 0.f;
        }
        if (s1 > limit) {
            (mirror ? t0 : t1) += (mirror ? 1.f : -1.f) * (s1 - limit) * k;
            s1 = limit;
        }
    };
    cut(b.x0, b.x1, W, kx, b.u0, b.u1, b.mirrorX);
    cut(b.y0, b.y1, H, ky, b.v0, b.v1, b.mirrorY);
    return b.x1 > b.x0 && b.y1 > b.y0;
}

SDL_RendererFlip FlipOf(const Blit& b) {
    return static_cast<SDL_RendererFlip>((b.mirrorX ? SDL_FLIP_HORIZONTAL : 0) |
                                         (b.mirrorY ? SDL_FLIP_VERTICAL : 0));
}

// The tint stays on the texture after the draw, so callers set it back to white when they are
// done.
void Tint(SDL_Texture* t, SDL_Color c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
}

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

void RenderContext::AddQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], SDL_Color color) {
    // Kept whole: the blitter cuts what reaches out of the output itself, and other paths cut
    // it when submitted.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 s = ToScreen(corners[i]);
        vertices_.push_back(SDL_Vertex{{s.x, s.y}, color, {uvs[i].x, uvs[i].y}});
    }
    for (int i : kQuadPattern)
        indices_.push_back(base + i);
}

// The answer is kept for one renderer and asked again when sdl points to another, as when drawing
// moves between a window and an offscreen target. A failed query counts as not software.
bool RenderContext::Software() {
    if (sdl != infoOf_) {
        infoOf_ = sdl;
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    return software_;
}

void RenderContext::CopyBlendingOnlyWhereNeeded(const Texture& texture, SDL_Texture* t,
                                                const SDL_Rect& src, const SDL_Rect& dst,
                                                SDL_BlendMode mode, Uint8 alpha) {
    DrawStats& stats = DrawStats::Current();
    auto copy = [&](int top, int bottom, bool blend) {
        if (bottom <= top) return;
        const SDL_Rect s{src.x, src.y + top, src.w, bottom - top};
        const SDL_Rect d{dst.x, dst.y + top, dst.w, bottom - top};
        stats.Count(blend, static_cast<float>(d.x), static_cast<float>(d.y),
                    static_cast<float>(d.x + d.w), static_cast<float>(d.y + d.h));
        SDL_RenderCopy(sdl, t, &s, &d);
    };
    // Bands of rows opaque all across are copied without blending: the same picture, a fraction
    // of the work (bench_render_frame's game frame: the water, the sand and the reefs' feet).
    // Short bands are not worth a call of their own.
    constexpr int kMinBand = 8;
    if (mode != SDL_BLENDMODE_BLEND || alpha != 255 || PlainDrawing()) {
        copy(0, src.h, mode != SDL_BLENDMODE_NONE);
        return;
    }
    // Blended rows of a large copy skip the columns that are clear in them, which blending would
    // leave as they are: the same picture (bench_render_frame's game frame: the light rays are
    // two thirds clear, about half a screen less blended). Bands mostly visible anyway go whole,
    // so small sprites and dense bands cost no extra calls.
    constexpr long kMinSplitArea = 256L * 256L;
    auto blended = [&](int top, int bottom) {
        if (bottom <= top) return;
        if (static_cast<long>(src.w) * (bottom - top) < kMinSplitArea) {
            copy(top, bottom, true);
            return;
        }
        int whole = top;  // rows [whole, y) still to copy whole
        for (int y = top; y < bottom;) {
            const int band = (src.y + y) / Texture::kSpanBand;
            const int end = std::min(bottom, (band + 1) * Texture::kSpanBand - src.y);
            const Texture::Spans spans = texture.VisibleSpans(band);
            int visible = 0;
            for (const Texture::Span* p = spans.begin; p != spans.end; ++p)
                visible += std::max(0, std::min(p->x1, src.x + src.w) - std::max(p->x0, src.x));
            if (visible * 5 >= src.w * 4) {
                y = end;
                continue;
            }
            copy(whole, y, true);
            for (const Texture::Span* p = spans.begin; p != spans.end; ++p) {
                const int x0 = std::max(p->x0, src.x), x1 = std::min(p->x1, src.x + src.w);
                if (x1 <= x0) continue;
                const SDL_Rect s{x0, src.y + y, x1 - x0, end - y};
                const SDL_Rect d{dst.x + (x0 - src.x), dst.y + y, x1 - x0, end - y};
                stats.Count(true, static_cast<float>(d.x), static_cast<float>(d.y),
                            static_cast<float>(d.x + d.w), static_cast<float>(d.y + d.h));
                SDL_RenderCopy(sdl, t, &s, &d);
            }
            y = whole = end;
        }
        copy(whole, bottom, true);
    };
    int done = 0;  // rows copied so far
    for (int y = 0; y < src.h;) {
        if (!texture.RowOpaque(src.y + y, src.x, src.x + src.w)) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < src.h && texture.RowOpaque(src.y + end, src.x, src.x + src.w))
            ++end;
        if (end - y >= kMinBand) {
            blended(done, y);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            copy(y, end, false);
            SDL_SetTextureBlendMode(t, mode);
            done = end;
        }
        y = end;
    }
    blended(done, src.h);
}

// A textured rectangle turned by any angle, drawn as a turned copy of a raster made at its drawn
// size instead of through the triangle filler (bench_render_frame's game frame: the magnet's
// ring, the shield and tilted sprites, about a fifth of the cost).
bool RenderContext::SubmitRotatedQuad(Texture& texture, SDL_BlendMode mode) {
    if (!drawnSize_ || texture.sourcePath.empty()) return false;
    const SDL_Vertex* v = vertices_.data();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    // Screen steps per texel along u and along v, from the corners 0-1 (u) and 0-3 (v).
    const float du01 = (v[1].tex_coord.x - v[0].tex_coord.x) * tw;
    const float dv03 = (v[3].tex_coord.y - v[0].tex_coord.y) * th;
    if (v[1].tex_coord.y != v[0].tex_coord.y || v[3].tex_coord.x != v[0].tex_coord.x ||
        v[2].tex_coord.x != v[1].tex_coord.x || v[2].tex_coord.y != v[3].tex_coord.y ||
        du01 == 0.f || dv03 == 0.f)
        return false;
    const glm::vec2 p0{v[0].position.x, v[0].position.y}, p1{v[1].position.x, v[1].position.y},
        p2{v[2].position.x, v[2].position.y}, p3{v[3].position.x, v[3].position.y};
    const glm::vec2 eu = (p1 - p0) / du01, ev = (p3 - p0) / dv03;  // per texel
    const float lu = std::hypot(eu.x, eu.y), lv = std::hypot(ev.x, ev.y);
    // A rectangle (not sheared, not a trapezoid) with square texels.
    if (!(lu > 0.f) || !(lv > 0.f) || std::fabs(lu - lv) > 0.01f * lu ||
        std::fabs(eu.x * ev.x + eu.y * ev.y) > 0.01f * lu * lv ||
        glm::length(p2 - (p1 + p3 - p0)) > 0.5f)
        return false;
    // SDL turns clockwise on screen by `angle` degrees after mirroring horizontally by `flip`:
    // the turned v axis (texel rows downwards) is (-sin, cos).
    const bool mirrored = eu.x * ev.y - eu.y * ev.x < 0.f;
    const float angle = std::atan2(-ev.x, ev.y) * 57.29578f;
    const int wantW = Round(tw * lu), wantH = Round(th * lv);
    Texture* sized = wantW == texture.width() && wantH == texture.height()
                         ? &texture
                         : SizedRasters::Covering(texture, wantW, wantH);
    Uint8 alpha = v[0].color.a;
    if (sized && alpha < 255 && mode == SDL_BLENDMODE_BLEND) {
        if (Texture* f = SizedRasters::Faded(*sized, alpha)) sized = f, alpha = 255;
    }
    SDL_Texture* st = sized ? sized->ForRenderer(sdl) : nullptr;
    if (!st) return false;
    const float sx = static_cast<float>(sized->width()) / tw;
    const float sy = static_cast<float>(sized->height()) / th;
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x) * tw;
    const float u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x) * tw;
    const float v0 = std::min(v[0].tex_coord.y, v[3].tex_coord.y) * th;
    const float v1 = std::max(v[0].tex_coord.y, v[3].tex_coord.y) * th;
    const int sx0 = std::clamp(Round(u0 * sx), 0, sized->width());
    const int sx1 = std::clamp(Round(u1 * sx), 0, sized->width());
    const int sy0 = std::clamp(Round(v0 * sy), 0, sized->height());
    const int sy1 = std::clamp(Round(v1 * sy), 0, sized->height());
    if (sx1 <= sx0 || sy1 <= sy0) return true;
    const int flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const glm::vec2 centre = (p0 + p2) * 0.5f;
    const SDL_FRect dst{centre.x - static_cast<float>(src.w) * 0.5f,
                        centre.y - static_cast<float>(src.h) * 0.5f, static_cast<float>(src.w),
                        static_cast<float>(src.h)};
    const float reach = 0.5f * std::hypot(dst.w, dst.h);
    DrawStats::Current().Count(mode != SDL_BLENDMODE_NONE, centre.x - reach, centre.y - reach,
                               centre.x + reach, centre.y + reach);
    const SDL_Color c = v[0].color;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(st, &scale);
    if (turned_.Draw(sdl, sized->surface(), src, dst, static_cast<double>(angle),
                     static_cast<SDL_RendererFlip>(flip), scale != SDL_ScaleModeNearest, mode,
                     SDL_Color{c.r, c.g, c.b, alpha}))
        return true;
    SDL_SetTextureBlendMode(st, mode);
    Tint(st, SDL_Color{c.r, c.g, c.b, alpha});
    SDL_RenderCopyExF(sdl, st, &src, &dst, static_cast<double>(angle), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    Tint(st, SDL_Color{255, 255, 255, 255});
    if (mode != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
    return true;
}

bool RenderContext::SubmitUprightQuads(Texture* texture, SDL_Texture* t, SDL_BlendMode mode) {
    const std::size_t n = vertices_.size();
    if (n % 4 != 0 || indices_.size() != n / 4 * 6) return false;
    for (std::size_t q = 0; q < n / 4; ++q) {
        const int base = static_cast<int>(q * 4);
        for (int k = 0; k < 6; ++k) {
            if (indices_[q * 6 + static_cast<std::size_t>(k)] != base + kQuadPattern[k])
                return false;
        }
        const SDL_Vertex* v = &vertices_[q * 4];
        const bool upright =
            v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
            v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
        const bool sameColour = std::memcmp(&v[0].color, &v[1].color, sizeof(SDL_Color)) == 0 &&
                                std::memcmp(&v[0].color, &v[2].color, sizeof(SDL_Color)) == 0 &&
                                std::memcmp(&v[0].color, &v[3].color, sizeof(SDL_Color)) == 0;
        if (!sameColour) return false;
        if (!upright) return n == 4 && !PlainDrawing() && SubmitRotatedQuad(*texture, mode);
    }
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(sdl, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    const bool canResize = drawnSize_ && !texture->sourcePath.empty();
    // An upright quad drawn pixel for pixel from a copy rasterised at its drawn size; false when
    // there is no such copy, and the quad is drawn scaled.
    auto sizedBlit = [&](const Blit& b, float kx, float ky, SDL_Color c) {
        // The quad's own pixels: quads sharing an edge round it alike and meet edge to edge.
        const int x0 = Round(b.x0), y0 = Round(b.y0);
        const int spanW = Round(b.x1) - x0, spanH = Round(b.y1) - y0;
        if (spanW <= 0 || spanH <= 0) return true;
        // The whole texture at the drawn scale, and at least as large as the quad's pixels need.
        auto want = [](float full, float drawn, int span, float texels) {
            const float need = static_cast<float>(span) * full / texels;
            return std::max(Round(full * drawn), static_cast<int>(std::ceil(need - 0.01f)));
        };
        const int wantW = want(tw, kx, spanW, b.u1 - b.u0),
                  wantH = want(th, ky, spanH, b.v1 - b.v0);
        // Square texels fit a copy rasterised at that scale; a strip stretched a little (the sea
        // surface, the sand) gets a copy stretched once, instead of a scaled blit every frame
        // (bench_render_frame's game frame: two strips across the screen).
        const bool square = std::fabs(kx - ky) <= 0.01f * std::max(kx, ky);
        if (!square && PlainDrawing()) {
            // The plain way: the copy that covers it, scaled to the quad as it is drawn.
            Texture* cover = SizedRasters::Covering(*texture, wantW, wantH);
            SDL_Texture* ct = cover ? cover->ForRenderer(sdl) : nullptr;
            if (!ct) return false;
            const float sx = static_cast<float>(cover->width()) / tw;
            const float sy = static_cast<float>(cover->height()) / th;
            const SDL_Rect src{Round(b.u0 * sx), Round(b.v0 * sy),
                               Round(b.u1 * sx) - Round(b.u0 * sx),
                               Round(b.v1 * sy) - Round(b.v0 * sy)};
            const SDL_Rect dst{x0, y0, spanW, spanH};
            SDL_SetTextureBlendMode(ct, mode);
            Tint(ct, c);
            DrawStats::Current().Count(mode != SDL_BLENDMODE_NONE, static_cast<float>(x0),
                                       static_cast<float>(y0), static_cast<float>(x0 + spanW),
                                       static_cast<float>(y0 + spanH));
            SDL_RenderCopyEx(sdl, ct, &src, &dst, 0.0, nullptr, FlipOf(b));
            Tint(ct, SDL_Color{255, 255, 255, 255});
            SDL_SetTextureBlendMode(ct, SDL_BLENDMODE_BLEND);
            return true;
        }
        Texture* sized = wantW == texture->width() && wantH == texture->height() ? texture
                         : square ? SizedRasters::Covering(*texture, wantW, wantH)
                                  : SizedRasters::Stretched(*texture, wantW, wantH);
        SDL_RendererFlip flip = FlipOf(b);
        float u0 = b.u0, v0 = b.v0;
        if (sized && flip != SDL_FLIP_NONE) {
            // The software renderer mirrors through temporary surfaces on every draw.
            if (Texture* m = SizedRasters::Mirrored(*sized, flip)) {
                sized = m;
                // The span shown, seen from the other side.
                if (flip & SDL_FLIP_HORIZONTAL) u0 = tw - b.u1;
                if (flip & SDL_FLIP_VERTICAL) v0 = th - b.v1;
                flip = SDL_FLIP_NONE;
            }
        }
        if (!sized || sized->width() < spanW || sized->height() < spanH) return false;
        Uint8 alpha = c.a;
        if (alpha < 255 && mode == SDL_BLENDMODE_BLEND && !PlainDrawing()) {
            // A faded copy blits through the fast blend (bench_render_frame's game frame: the
            // light rays, 0.7 opaque, cost a third).
            if (Texture* f = SizedRasters::Faded(*sized, alpha)) sized = f, alpha = 255;
        }
        SDL_Texture* st = sized->ForRenderer(sdl);
        if (!st) return false;
        const float sx = static_cast<float>(sized->width()) / tw;
        const float sy = static_cast<float>(sized->height()) / th;
        // Exactly the quad's pixels, taken a pixel earlier where rounding would run past the copy.
        const SDL_Rect src{std::clamp(Round(u0 * sx), 0, sized->width() - spanW),
                           std::clamp(Round(v0 * sy), 0, sized->height() - spanH), spanW, spanH};
        const SDL_Rect dst{x0, y0, spanW, spanH};
        if (st != t) SDL_SetTextureBlendMode(st, mode);
        Tint(st, SDL_Color{c.r, c.g, c.b, alpha});
        const bool plain = flip == SDL_FLIP_NONE && alpha == 255 && c.r == 255 && c.g == 255 &&
                           c.b == 255 &&
                           (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE);
        if (plain && holding_ && !held_.sized) {
            held_ = Held{sized, st, src, dst, mode};
        } else if (plain && overBase_ && CopyOverBase(*sized, src, dst, outW, outH)) {
        } else if (LeaveShortcut(&dst); flip == SDL_FLIP_NONE) {
            CopyBlendingOnlyWhereNeeded(*sized, st, src, dst, mode, alpha);
        } else {
            DrawStats::Current().Count(mode != SDL_BLENDMODE_NONE, static_cast<float>(dst.x),
                                       static_cast<float>(dst.y), static_cast<float>(dst.x + dst.w),
                                       static_cast<float>(dst.y + dst.h));
            SDL_RenderCopyEx(sdl, st, &src, &dst, 0.0, nullptr, flip);
        }
        Tint(st, SDL_Color{255, 255, 255, 255});
        if (st != t && mode != SDL_BLENDMODE_BLEND)
            SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
        return true;
    };
    bool tinted = false;
    for (std::size_t q = 0; q < n / 4; ++q) {
        const SDL_Vertex* v = &vertices_[q * 4];
        Blit b = ToBlit(v, tw, th);
        if (!(b.x1 > b.x0) || !(b.y1 > b.y0) || !(b.u1 > b.u0) || !(b.v1 > b.v0)) continue;
        if (b.x1 <= 0.f || b.y1 <= 0.f || b.x0 >= static_cast<float>(outW) ||
            b.y0 >= static_cast<float>(outH))
            continue;
        // Drawn pixels per texel; an even scale lets a copy rasterised at the drawn size be
        // blitted pixel for pixel (the blitter cuts it to the output itself).
        const float kx = (b.x1 - b.x0) / (b.u1 - b.u0), ky = (b.y1 - b.y0) / (b.v1 - b.v0);
        if (canResize && std::fabs(kx - ky) <= kMaxStretch * std::max(kx, ky) &&
            sizedBlit(b, kx, ky, v[0].color))
            continue;
        if (!ClipBlit(b, outW, outH)) continue;
        // Edges rounded as above, so neighbours drawn either way meet (the renderer would cut
        // a float rectangle's position and width apart).
        const SDL_Rect dst{Round(b.x0), Round(b.y0), Round(b.x1) - Round(b.x0),
                           Round(b.y1) - Round(b.y0)};
        if (dst.w <= 0 || dst.h <= 0) continue;
        SDL_Rect src{static_cast<int>(std::floor(b.u0)), static_cast<int>(std::floor(b.v0)), 0, 0};
        src.w = std::max(1, static_cast<int>(std::ceil(b.u1)) - src.x);
        src.h = std::max(1, static_cast<int>(std::ceil(b.v1)) - src.y);
        LeaveShortcut(&dst);
        Tint(t, v[0].color);
        tinted = true;
        DrawStats::Current().Count(mode != SDL_BLENDMODE_NONE, b.x0, b.y0, b.x1, b.y1);
        SDL_RenderCopyEx(sdl, t, &src, &dst, 0.0, nullptr, FlipOf(b));
    }
    if (tinted) Tint(t, SDL_Color{255, 255, 255, 255});
    return true;
}

bool RenderContext::ComposesBackdrops() {
    return sdl && Software() && !PlainDrawing();
}

void RenderContext::DrawHeld(const SDL_Rect* clip) {
    if (!held_.sized || !held_.texture) return;
    SDL_Rect old{};
    const bool clipped = SDL_RenderIsClipEnabled(sdl);
    if (clipped) SDL_RenderGetClipRect(sdl, &old);
    if (clip) SDL_RenderSetClipRect(sdl, clip);
    SDL_SetTextureBlendMode(held_.texture, held_.mode);
    CopyBlendingOnlyWhereNeeded(*held_.sized, held_.texture, held_.src, held_.dst, held_.mode, 255);
    SDL_SetTextureBlendMode(held_.texture, SDL_BLENDMODE_BLEND);
    if (clip) SDL_RenderSetClipRect(sdl, clipped ? &old : nullptr);
}

bool RenderContext::CopyOverBase(Texture& sized, const SDL_Rect& src, const SDL_Rect& dst, int outW,
                                 int outH) {
    // The kept copy must lie under every pixel of this one that shows.
    const int x0 = std::max(dst.x, 0), x1 = std::min(dst.x + dst.w, outW);
    const int y0 = std::max(dst.y, 0), y1 = std::min(dst.y + dst.h, outH);
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Rect& under = held_.dst;
    if (under.x > x0 || under.x + under.w < x1 || under.y > y0 || under.y + under.h < y1)
        return false;
    Texture* both = backdrop_.For({held_.sized, held_.src, held_.dst}, sized, src.y + (y0 - dst.y),
                                  y0, y1 - y0);
    SDL_Texture* t = both ? both->ForRenderer(sdl) : nullptr;
    if (!t) return false;
    const SDL_Rect from{src.x + (x0 - dst.x), 0, x1 - x0, y1 - y0}, to{x0, y0, x1 - x0, y1 - y0};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    DrawStats::Current().Count(false, static_cast<float>(to.x), static_cast<float>(to.y),
                               static_cast<float>(to.x + to.w), static_cast<float>(to.y + to.h));
    SDL_RenderCopy(sdl, t, &from, &to);
    baseUsed_ = true;
    return true;
}

void RenderContext::LeaveShortcut(const SDL_Rect* area) {
    if (holding_) {
        // A second copy of the base, or one that cannot be kept: the base is drawn as usual.
        DrawHeld(nullptr);
        held_ = {};
        holding_ = false;
        return;
    }
    if (!overBase_ || !held_.sized) return;
    if (!baseUsed_) {
        DrawHeld(nullptr);
        held_ = {};
        overBase_ = false;
        return;
    }
    // Copies of both already lie beside it: the base goes under this copy only.
    DrawHeld(area);
}

void RenderContext::ReleaseBase() {
    if (!baseUsed_) DrawHeld(nullptr);
    held_ = {};
    holding_ = overBase_ = baseUsed_ = false;
}

void RenderContext::CountGeometry(bool blended) const {
    double area = 0;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto at = [&](std::size_t i) {
        return vertices_[indices_.empty() ? i : static_cast<std::size_t>(indices_[i])].position;
    };
    const std::size_t n = indices_.empty() ? vertices_.size() : indices_.size();
    for (std::size_t i = 0; i + 2 < n; i += 3) {
        const SDL_FPoint a = at(i), b = at(i + 1), c = at(i + 2);
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        for (const SDL_FPoint& p : {a, b, c}) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    DrawStats::Current().CountArea(blended, area, x0, y0, x1, y1);
}

void RenderContext::Submit(Texture* texture, SDL_BlendMode mode) {
    if (!sdl || vertices_.empty()) return;
    SDL_Texture* t = texture ? texture->ForRenderer(sdl) : nullptr;
    if (t) SDL_SetTextureBlendMode(t, mode);
    SDL_SetRenderDrawBlendMode(sdl, mode);
    if (!(t && Software() && SubmitUprightQuads(texture, t, mode))) {
        if (quadsOnly_ && !vertices_.empty()) {
            // Cut quads to the output, dropping those that are not in it.
            int w = 0, h = 0;
            if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0) w = h = 0;
            std::size_t kept = 0;
            for (std::size_t q = 0; q < vertices_.size() / 4; ++q) {
                SDL_Vertex* v = &vertices_[q * 4];
                if (!ClipAxisAligned(w, h, v)) continue;
                if (kept != q) std::copy(v, v + 4, &vertices_[kept * 4]);
                ++kept;
            }
            vertices_.resize(kept * 4);
            indices_.resize(kept * 6);
        }
        if (!vertices_.empty()) {
            if (held_.sized) {
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (const SDL_Vertex& v : vertices_) {
                    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
                    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
                }
                const SDL_Rect area{static_cast<int>(std::floor(x0)),
                                    static_cast<int>(std::floor(y0)),
                                    static_cast<int>(std::ceil(x1 - std::floor(x0))),
                                    static_cast<int>(std::ceil(y1 - std::floor(y0)))};
                LeaveShortcut(&area);
            }
            CountGeometry(mode != SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(sdl, t, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.empty() ? nullptr : indices_.data(),
                               static_cast<int>(indices_.size()));
        }
    }
    if (t && mode != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

// The drawnSize choice is stored because a later Redraw has to take the same route.
void RenderContext::Flush(Texture* texture, SDL_BlendMode mode, bool drawnSize) {
    drawnSize_ = drawnSize;
    Submit(texture, mode);
}

// Replaces red, green and blue but keeps each vertex's own alpha, so color.a has no effect. The
// batch must still be in the buffers.
void RenderContext::Redraw(Texture* texture, SDL_Color color, SDL_BlendMode mode) {
    for (SDL_Vertex& v : vertices_) {
        // The blend weighs by alpha, so transparent texels stay untouched.
        v.color = SDL_Color{color.r, color.g, color.b, v.color.a};
    }
    Submit(texture, mode);
}

}  // namespace dr
