/*
 * Loads SVG files as RGBA32 surfaces and provides the canvas and blending used to combine them.
 * Scaled rendering loads a file once to learn its natural size and again at the target size, so
 * that shapes are rasterised afresh rather than stretched. Surfaces are owned by smart pointers,
 * and failed loads return null with the error text filled in.
 */
#include "SvgRaster.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace svgpreview {

std::optional<Background> ParseBackground(const std::string& text) {
    if (text == "none") return Background{};
    std::string hex = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
    // Checked before strtoul, which would itself accept signs and leading spaces or stop quietly
    // at a bad character.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    Background bg;
    bg.transparent = false;
    // "12365C" splits into 0x12, 0x36 and 0x5C, that is 18, 54 and 92.
    bg.r = static_cast<std::uint8_t>((v >> 16) & 0xFF);
    bg.g = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    bg.b = static_cast<std::uint8_t>(v & 0xFF);
    return bg;
}

namespace {

// Takes ownership of raw. When a conversion is needed, the original is freed on return and only
// the copy survives.
Surface ToRgba(SDL_Surface* raw) {
    if (!raw) return nullptr;
    Surface owned(raw);
    if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return owned;
    return Surface(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
}

Surface LoadSized(const std::string& path, int w, int h, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    Surface s = ToRgba(IMG_LoadSizedSVG_RW(rw, w, h));
    // IMG_LoadSizedSVG_RW does not close the stream, so it is closed here whether or not the load
    // succeeded.
    SDL_RWclose(rw);
    if (!s) error = IMG_GetError();
    return s;
}

}  // namespace

Surface RenderSvg(const std::string& path, float scale, std::string& error) {
    Surface natural = ToRgba(IMG_Load(path.c_str()));
    if (!natural) {
        error = IMG_GetError();
        return nullptr;
    }
    // At a scale of practically 1 the first load is already the answer.
    if (std::fabs(scale - 1.0f) < 1e-4f) return natural;
    // A side of 10 pixels at scale 0.04 rounds to 0 and is raised to 1, so both sides stay at
    // least one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(natural->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(natural->h * scale)));
    return LoadSized(path, w, h, error);
}

Surface RenderSvgFit(const std::string& path, int maxW, int maxH, std::string& error) {
    Surface natural = ToRgba(IMG_Load(path.c_str()));
    if (!natural) {
        error = IMG_GetError();
        return nullptr;
    }
    // The smaller ratio wins so that neither side overflows: 100x50 in a 160x160 box gives
    // min(1.6, 3.2) = 1.6, hence 160x80. Small sprites are therefore enlarged as well.
    const float scale = std::min(static_cast<float>(maxW) / static_cast<float>(natural->w),
                                 static_cast<float>(maxH) / static_cast<float>(natural->h));
    return RenderSvg(path, scale, error);
}

Surface MakeCanvas(int w, int h, const Background& bg) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return s;
    const Uint32 fill = bg.transparent ? SDL_MapRGBA(s->format, 0, 0, 0, 0)
                                       : SDL_MapRGBA(s->format, bg.r, bg.g, bg.b, 255);
    SDL_FillRect(s.get(), nullptr, fill);
    return s;
}

void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // The blend mode is set on the source and stays there after the call. Without blending,
    // transparent pixels would overwrite what is already drawn.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    // SDL uses only the position of this rectangle and clips whatever falls outside the target.
    SDL_Rect at{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &at);
}

}  // namespace svgpreview
