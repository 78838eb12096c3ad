#include "platform/render/SizedRasters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>

#include "platform/render/Textures.hpp"

namespace dr {
namespace {

constexpr std::size_t kSizesPerTexture = 4;
constexpr int kMadePerFrame = 8;
// Frames a size must go unused before another takes its place.
constexpr std::uint64_t kIdleFrames = 30;
constexpr int kMaxSide = 4096;
// Sizes given up within kSettleFrames of each other before a texture counts as changing size;
// it counts so until it has asked for no new size for kSettleFrames.
constexpr int kChurnEvictions = 3;
constexpr std::uint64_t kSettleFrames = 600;
// Caps the area as well as the sides: 4096 x 1024 just fits, 4096 x 1025 does not.
constexpr long long kMaxPixels = 2048LL * 2048LL;

struct State {
    std::uint64_t frame = 1;
    int madeThisFrame = 0;
    bool unlimited = false;
    std::size_t made = 0;
};

State& S() {
    static State s;
    return s;
}

bool SpentThisFrame(const State& s) {
    return !s.unlimited && s.madeThisFrame >= kMadePerFrame;
}

}  // namespace

namespace {

bool Reasonable(const Texture& source, int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<long long>(width) * height <= kMaxPixels && !source.sourcePath.empty();
}

// The box whose fitted copy covers width x height (see Covering).
void CoverBox(const Texture& source, int width, int height, int& boxW, int& boxH) {
    const float aspect = source.naturalAspect > 0.f ? source.naturalAspect
                                                    : static_cast<float>(source.width()) /
                                                          static_cast<float>(source.height());
    // The box's other side is a pixel roomier than the governing scale needs, so fitting to the
    // box scales by the governing side.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    boxW = width, boxH = height;
    if (w >= h * aspect) {
        boxH = static_cast<int>(std::ceil(w / aspect)) + 1;
    } else {
        boxW = static_cast<int>(std::ceil(h * aspect)) + 1;
    }
}

}  // namespace

Texture* SizedRasters::Find(Texture& source, int width, int height, bool exact) {
    for (Texture::SizedCopy& c : source.sized_) {
        if (c.width == width && c.height == height && c.mirror == 0 && c.alpha == 255 &&
            c.exact == exact) {
            c.lastUse = S().frame;
            return c.texture.get();
        }
    }
    return nullptr;
}

bool SizedRasters::MakeRoom(Texture& source) {
    State& s = S();
    if (SpentThisFrame(s)) return false;
    auto& sized = source.sized_;
    // A texture drawn at sizes that keep changing (a pulsing shield, a growing sparkle) is drawn
    // scaled instead: a copy a frame made and dropped again costs a rasterisation and its
    // allocations each time (bench_render_frame's game frame: 0.6 copies a frame before).
    if (s.frame - source.lastEviction_ > kSettleFrames) source.evictions_ = 0;
    if (source.evictions_ >= kChurnEvictions && !s.unlimited) {
        source.lastEviction_ = s.frame;  // still changing: drawn scaled a while longer
        return false;
    }
    if (sized.size() >= kSizesPerTexture) {
        const auto oldest =
            std::min_element(sized.begin(), sized.end(),
                             [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
        if (s.frame - oldest->lastUse < kIdleFrames) return false;
        sized.erase(oldest);
        ++source.evictions_;
        source.lastEviction_ = s.frame;
    }
    ++s.madeThisFrame;
    ++s.made;
    return true;
}

Texture* SizedRasters::For(Texture& source, int width, int height) {
    if (!Reasonable(source, width, height)) return nullptr;
    State& s = S();
    auto& sized = source.sized_;
    if (Texture* t = Find(source, width, height, false)) return t;
    if (!MakeRoom(source)) return nullptr;
    sized.push_back({width, height, 0, 255, s.frame, Textures::Fitted(source, width, height)});
    return sized.back().texture.get();
}

Texture* SizedRasters::Covering(Texture& source, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    int boxW = 0, boxH = 0;
    CoverBox(source, width, height, boxW, boxH);
    return For(source, boxW, boxH);
}

Texture* SizedRasters::Stretched(Texture& source, int width, int height) {
    if (!Reasonable(source, width, height)) return nullptr;
    State& s = S();
    auto& sized = source.sized_;
    if (Texture* t = Find(source, width, height, true)) return t;
    int boxW = 0, boxH = 0;
    CoverBox(source, width, height, boxW, boxH);
    if (!Reasonable(source, boxW, boxH) || !MakeRoom(source)) return nullptr;
    // Rasterised a little larger, then scaled to the size once, as the renderer would scale it.
    std::shared_ptr<Texture> cover = Textures::Fitted(source, boxW, boxH);
    SDL_Surface* from = cover ? cover->surface() : nullptr;
    SDL_Surface* to =
        from ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, from->format->format) : nullptr;
    if (to && SDL_SoftStretch(from, nullptr, to, nullptr) != 0) {
        SDL_FreeSurface(to);
        to = nullptr;
    }
    sized.push_back({width, height, 0, 255, s.frame,
                     to ? std::make_shared<Texture>(source.name(), to) : nullptr, true});
    return sized.back().texture.get();
}

Texture* SizedRasters::Mirrored(Texture& base, int mirror) {
    if (mirror == 0) return &base;
    State& s = S();
    for (Texture::SizedCopy& c : base.sized_) {
        if (c.mirror == mirror && c.alpha == 255) {
            c.lastUse = s.frame;
            return c.texture.get();
        }
    }
    if (SpentThisFrame(s)) return nullptr;
    SDL_Surface* from = base.surface();
    if (!from || from->format->BytesPerPixel != 4) return nullptr;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, from->format->format);
    if (!to) return nullptr;
    const bool mx = (mirror & SDL_FLIP_HORIZONTAL) != 0, my = (mirror & SDL_FLIP_VERTICAL) != 0;
    for (int y = 0; y < from->h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                         y * from->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) +
                                              (my ? from->h - 1 - y : y) * to->pitch);
        if (mx) {
            std::reverse_copy(in, in + from->w, out);
        } else {
            std::copy(in, in + from->w, out);
        }
    }
    ++s.madeThisFrame;
    ++s.made;
    auto tex = std::make_shared<Texture>(base.name(), to);
    base.sized_.push_back({base.width(), base.height(), mirror, 255, s.frame, tex});
    return tex.get();
}

Texture* SizedRasters::Faded(Texture& base, int alpha) {
    if (alpha >= 255) return &base;
    State& s = S();
    for (Texture::SizedCopy& c : base.sized_) {
        if (c.alpha == alpha && c.mirror == 0) {
            c.lastUse = s.frame;
            return c.texture.get();
        }
    }
    if (SpentThisFrame(s) || base.sized_.size() >= kSizesPerTexture) return nullptr;
    SDL_Surface* from = base.surface();
    if (!from || from->format->BytesPerPixel != 4) return nullptr;
    SDL_Surface* to = SDL_ConvertSurface(from, from->format, 0);
    if (!to) return nullptr;
    const Uint32 amask = to->format->Amask;
    const int shift = to->format->Ashift;
    for (int y = 0; y < to->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
        for (int x = 0; x < to->w; ++x) {
            const Uint32 a = (row[x] & amask) >> shift;
            // Rounded as the blender rounds a modulated alpha.
            const Uint32 faded = (a * static_cast<Uint32>(alpha) + 127) / 255;
            row[x] = (row[x] & ~amask) | (faded << shift);
        }
    }
    ++s.madeThisFrame;
    ++s.made;
    auto tex = std::make_shared<Texture>(base.name(), to);
    base.sized_.push_back({base.width(), base.height(), 0, alpha, s.frame, tex});
    return tex.get();
}

void SizedRasters::NextFrame(bool unlimited) {
    State& s = S();
    ++s.frame;
    s.madeThisFrame = 0;
    s.unlimited = unlimited;
}

std::size_t SizedRasters::MadeCount() {
    return S().made;
}

}  // namespace dr
