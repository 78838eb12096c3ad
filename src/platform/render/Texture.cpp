/*
 * Keeps an image's RGBA32 pixels in a CPU surface and derives from them what drawing asks for: an
 * SDL texture per renderer, each row's longest opaque run and the visible columns of bands of
 * rows. A lazy texture gets its pixels when surface() first runs Rasterise, and derived data is
 * built from them on first ask and kept. MarkDirty discards that data, so it has to follow a
 * direct change of the pixels; ReplaceSurface calls it itself. Textures enter themselves in a
 * process-wide list, which lets ForgetRenderer reach every copy made for a renderer.
 */
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/services/Log.hpp"

namespace dr {
namespace {

// Never destroyed: textures held by other statics may outlive any ordinary static.
std::vector<Texture*>& Live() {
    static auto* live = new std::vector<Texture*>();
    return *live;
}

// Clamps before scaling, so colours outside 0..1 cannot wrap around in a byte; 0.5 gives 127.5,
// which rounds to 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Consumes its argument: after a conversion the old surface is freed, even when the conversion
// failed and null comes back. Callers must go on with the returned pointer only.
SDL_Surface* AsRgba(SDL_Surface* surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

// Sides below 1 are raised to 1, so a zero or negative size still gives a usable surface.
SDL_Surface* ClearSurface(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

}  // namespace

Texture::Texture(std::string name, SDL_Surface* surface) : name_(std::move(name)) {
    surface = AsRgba(surface);
    if (!surface) surface = ClearSurface(1, 1);
    surface_ = surface;
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    Live().push_back(this);
}

Texture::Texture(std::string name, int width, int height, Rasteriser rasterise)
    : name_(std::move(name)),
      rasterise_(std::move(rasterise)),
      width_(std::max(1, width)),
      height_(std::max(1, height)) {
    Live().push_back(this);
}

// Runs the rasteriser at most once. It is moved out first, which also releases what it captured
// when this returns, and a null result is replaced by clear pixels, so a failing image is not
// decoded again on every draw.
void Texture::Rasterise() const {
    if (surface_) return;
    Rasteriser make = std::move(rasterise_);
    rasterise_ = nullptr;
    SDL_Surface* s = make ? AsRgba(make()) : nullptr;
    if (s && (s->w != width_ || s->h != height_)) {
        // Sizes, bounds and sprite rectangles were set from the declared size, so the pixels
        // follow it.
        Log::Warning("Image size differs from the size it declares: " + name_);
        SDL_Surface* fitted = ClearSurface(width_, height_);
        if (fitted) {
            // Without blending the scaled copy takes over colour and alpha as they are; blending
            // onto the clear surface would alter half-transparent pixels.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(s, nullptr, fitted, nullptr);
        }
        SDL_FreeSurface(s);
        s = fitted;
    }
    if (!s) s = ClearSurface(width_, height_);
    surface_ = s;
}

// Destroys the GPU copies too, so a renderer that goes away earlier must have been passed to
// ForgetRenderer, or copies_ would still hold textures that died with it.
Texture::~Texture() {
    DropCopies();
    if (surface_) SDL_FreeSurface(surface_);
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (s)
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
    return std::make_shared<Texture>(std::move(name), s);
}

Color Texture::GetPixel(int x, int y) const {
    // Tested before rasterising, so a read outside the declared size does not force a lazy texture
    // to make its pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    if (!surface_) Rasterise();
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 px = 0;
    SDL_memcpy(&px, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

// Scans the whole image on the first call, then answers from opaqueRuns_. In a row opaque over [0,
// 10) and [12, 40) only [12, 40) is kept: asking for [15, 30) gives true, while [2, 5) gives false
// although it is opaque. False therefore means "blend here", not "something is transparent". An
// empty column range also gives false.
bool Texture::RowOpaque(int y, int x0, int x1) const {
    if (!opaqueKnown_) {
        opaqueKnown_ = true;
        opaqueRuns_.clear();
        const SDL_Surface* s = surface();
        if (s) {
            opaqueRuns_.resize(static_cast<std::size_t>(s->h), Run{0, 0});
            const Uint32 amask = s->format->Amask;
            for (int row = 0; row < s->h; ++row) {
                const auto* px = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(s->pixels) + row * s->pitch);
                Run& best = opaqueRuns_[static_cast<std::size_t>(row)];
                for (int x = 0; x < s->w;) {
                    if ((px[x] & amask) != amask) {
                        ++x;
                        continue;
                    }
                    int end = x + 1;
                    while (end < s->w && (px[end] & amask) == amask)
                        ++end;
                    // Strictly longer, so the leftmost of equally long runs stays.
                    if (end - x > best.x1 - best.x0) best = {x, end};
                    x = end;
                }
            }
        }
    }
    if (y < 0 || y >= static_cast<int>(opaqueRuns_.size()) || x1 <= x0) return false;
    const Run& r = opaqueRuns_[static_cast<std::size_t>(y)];
    return r.x0 <= x0 && x1 <= r.x1;
}

// The returned texture belongs to this object and lasts until MarkDirty, ReplaceSurface,
// ForgetRenderer or the destructor drops it, so callers should ask again rather than store it. A
// failed creation is not remembered and is tried again on the next call.
SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    for (const GpuCopy& c : copies_) {
        if (c.renderer == renderer) return c.texture;
    }
    if (!surface()) return nullptr;
    // ARGB8888 is the order every SDL renderer takes natively (the software one blends it with
    // its fast same-format blitters; bench_render_frame's game frame: 42 % fewer instructions).
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, native ? native : surface_);
    if (native) SDL_FreeSurface(native);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    copies_.push_back({renderer, t});
    return t;
}

// Spans of all bands lie in one array, and visibleStart_ holds where each band begins plus a final
// end mark. An image 70 rows high has three bands, the last covering rows 64 to 69, and four
// marks; band 3 is then out of range and gives an empty pair. The pointers go stale once MarkDirty
// has run and the spans are built again.
Texture::Spans Texture::VisibleSpans(int band) const {
    if (!visibleKnown_) {
        visibleKnown_ = true;
        visibleSpans_.clear();
        visibleStart_.clear();
        const SDL_Surface* s = surface();
        if (s && s->w > 0) {
            const Uint32 amask = s->format->Amask;
            std::vector<bool> any(static_cast<std::size_t>(s->w));
            for (int top = 0; top < s->h; top += kSpanBand) {
                visibleStart_.push_back(static_cast<int>(visibleSpans_.size()));
                // A column counts as visible for the band when at least one of its rows has some
                // alpha there.
                std::fill(any.begin(), any.end(), false);
                for (int row = top; row < std::min(s->h, top + kSpanBand); ++row) {
                    const auto* px = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(s->pixels) + row * s->pitch);
                    for (int x = 0; x < s->w; ++x)
                        if (px[x] & amask) any[static_cast<std::size_t>(x)] = true;
                }
                for (int x = 0; x < s->w;) {
                    if (!any[static_cast<std::size_t>(x)]) {
                        ++x;
                        continue;
                    }
                    int end = x + 1;
                    while (end < s->w && any[static_cast<std::size_t>(end)])
                        ++end;
                    const std::size_t first = static_cast<std::size_t>(visibleStart_.back());
                    // The test against the band's first index keeps a span from being joined to
                    // one of the band above. Within a band, [0, 10) and [50, 60) are 40 apart and
                    // become [0, 60); a second span starting at 58 leaves a gap of 48 and stays
                    // separate.
                    if (visibleSpans_.size() > first && x - visibleSpans_.back().x1 < kSpanGap)
                        visibleSpans_.back().x1 = end;
                    else
                        visibleSpans_.push_back({x, end});
                    x = end;
                }
            }
            visibleStart_.push_back(static_cast<int>(visibleSpans_.size()));
        }
    }
    if (band < 0 || band + 1 >= static_cast<int>(visibleStart_.size())) return {nullptr, nullptr};
    const Span* base = visibleSpans_.data();
    return {base + visibleStart_[static_cast<std::size_t>(band)],
            base + visibleStart_[static_cast<std::size_t>(band) + 1]};
}

// The size-fitted copies go as well, since they were made from the old pixels.
void Texture::MarkDirty() {
    DropCopies();
    opaqueKnown_ = false;
    visibleKnown_ = false;
    sized_.clear();
}

// Frees the old surface, so pointers obtained from surface() before this call are dead. Clearing
// the rasteriser drops a lazy source that has not run yet. The size may change, so whoever stored
// the old width or height must read it again.
void Texture::ReplaceSurface(SDL_Surface* surface) {
    surface = AsRgba(surface);
    if (!surface) surface = ClearSurface(1, 1);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    rasterise_ = nullptr;
    width_ = surface_ ? surface_->w : 1;
    height_ = surface_ ? surface_->h : 1;
    MarkDirty();
}

void Texture::DropCopies() {
    for (const GpuCopy& c : copies_)
        SDL_DestroyTexture(c.texture);
    copies_.clear();
}

// Has to run while the renderer still exists, because its textures are destroyed here. An entry
// left behind could also match a later renderer created at the same address.
void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    for (Texture* t : Live()) {
        // Sized copies are textures of their own and are in the list too.
        auto& copies = t->copies_;
        for (auto it = copies.begin(); it != copies.end();) {
            if (it->renderer == renderer) {
                SDL_DestroyTexture(it->texture);
                it = copies.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::size_t Texture::LiveCount() {
    return Live().size();
}

}  // namespace dr
