#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace svgpreview {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An opaque background colour, or none for a transparent PNG.
struct Background {
    bool transparent = true;
    std::uint8_t r = 0, g = 0, b = 0;
};

// Parses "RRGGBB", "#RRGGBB" or "none"; nullopt on anything else.
std::optional<Background> ParseBackground(const std::string& text);

// Rasterises an SVG file at its own size times `scale` (RGBA32). Null with `error` set on failure.
Surface RenderSvg(const std::string& path, float scale, std::string& error);

// Rasterises an SVG so that it fits inside maxW x maxH, keeping its aspect ratio.
Surface RenderSvgFit(const std::string& path, int maxW, int maxH, std::string& error);

// A new RGBA32 surface filled with the background (or fully transparent).
Surface MakeCanvas(int w, int h, const Background& bg);

// Alpha-blends `src` onto `dst` at (x, y).
void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y);

}  // namespace svgpreview
