/*
 * Flattens some rows of an upper texture onto a base whose rows are each one opaque colour, giving
 * a single raster to draw instead of two layers. For keeps the last result, success or failure,
 * under a key of textures, sizes and placement, and returns null when the layers cannot be merged.
 * The raster stays owned by this object, and a call with a different key drops it.
 */
#include "platform/render/BackdropComposite.hpp"

#include <cstdint>

#include <SDL_surface.h>

#include "platform/render/Texture.hpp"

namespace dr {

BackdropComposite::BackdropComposite() = default;
BackdropComposite::~BackdropComposite() = default;

namespace {

// The one colour of row y across [x0, x1) of an RGBA32 surface, when it is one and opaque.
bool RowColour(const SDL_Surface* s, int y, int x0, int x1, std::uint32_t& colour) {
    // An empty range is refused too, so the first pixel can be read below.
    if (y < 0 || y >= s->h || x0 < 0 || x1 > s->w || x1 <= x0) return false;
    // The pitch is in bytes, so the row is found before the cast to 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    colour = row[x0];
    if ((colour & s->format->Amask) != s->format->Amask) return false;
    for (int x = x0 + 1; x < x1; ++x) {
        if (row[x] != colour) return false;
    }
    return true;
}

}  // namespace

Texture* BackdropComposite::For(const Base& base, Texture& top, int topRow, int topY, int rows) {
    if (!base.texture || rows <= 0) return nullptr;
    const Key key{base.texture,
                  &top,
                  base.texture->width(),
                  base.texture->height(),
                  top.width(),
                  top.height(),
                  {base.src.x, base.src.y, base.src.w, base.src.h},
                  {base.dst.x, base.dst.y, base.dst.w, base.dst.h},
                  topRow,
                  topY,
                  rows};
    // A remembered failure returns null here without converting and scanning again.
    if (key == key_ && (raster_ || failed_)) return raster_.get();
    key_ = key;
    raster_.reset();
    // Failure is assumed until the end, so each early return is remembered.
    failed_ = true;
    SDL_Surface* under = base.texture->surface();
    SDL_Surface* over = top.surface();
    if (!under || !over || SDL_MUSTLOCK(under) || topRow < 0 || topRow + rows > over->h)
        return nullptr;
    // The pixels under it are the renderer's ARGB8888, made by SDL's own blend of the upper
    // layer, so they are what drawing the two layers would have made.
    SDL_Surface* made =
        SDL_CreateRGBSurfaceWithFormat(0, over->w, rows, 32, SDL_PIXELFORMAT_ARGB8888);
    // A converted copy, so setting its blend mode later leaves the top texture's surface
    // untouched.
    SDL_Surface* upper = SDL_ConvertSurfaceFormat(over, SDL_PIXELFORMAT_ARGB8888, 0);
    bool ok = made && upper;
    for (int r = 0; ok && r < rows; ++r) {
        std::uint32_t colour = 0;
        // The base is taken unscaled: with src.y 0, dst.y 10, topY 12 and r 3, this reads base row
        // 5.
        const int baseRow = base.src.y + (topY + r - base.dst.y);
        ok = RowColour(under, baseRow, base.src.x, base.src.x + base.src.w, colour);
        if (!ok) break;
        Uint8 red, green, blue, alpha;
        // The two surfaces order their channels differently, so the colour passes through its
        // components.
        SDL_GetRGBA(colour, under->format, &red, &green, &blue, &alpha);
        SDL_Rect line{0, r, made->w, 1};
        SDL_FillRect(made, &line, SDL_MapRGBA(made->format, red, green, blue, alpha));
    }
    if (ok) {
        SDL_SetSurfaceBlendMode(upper, SDL_BLENDMODE_BLEND);
        SDL_Rect from{0, topRow, upper->w, rows}, to{0, 0, upper->w, rows};
        ok = SDL_BlitSurface(upper, &from, made, &to) == 0;
    }
    if (upper) SDL_FreeSurface(upper);
    if (!ok) {
        if (made) SDL_FreeSurface(made);
        return nullptr;
    }
    raster_ = std::make_unique<Texture>("backdrop", made);
    failed_ = false;
    return raster_.get();
}

}  // namespace dr
