#pragma once
// A turned copy for the software renderer, made with the same arithmetic as SDL's own turned
// copy (the same pixels) but into a raster kept between draws. SDL makes and clears three
// surfaces for every turned copy and copies the source once more before turning it; for the
// magnet's aura that is most of its cost (bench_render_frame's game frame at 1920x1080: 1.6 ms
// of the frame).
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_render.h>

namespace dr {

class Texture;

class TurnedCopy {
  public:
    TurnedCopy() = default;
    TurnedCopy(const TurnedCopy&) = delete;
    TurnedCopy& operator=(const TurnedCopy&) = delete;
    ~TurnedCopy();

    // What SDL_RenderCopyExF(sdl, t, &src, &dst, angle, nullptr, flip) draws on a software
    // renderer, for a texture t made from `pixels` (RGBA32) with the blend mode, colour and alpha
    // given and `smooth` for t's linear scale mode. False when this copy cannot stand in for it
    // (a scaled copy, a quarter turn, a blend mode SDL turns differently, an odd surface): the
    // caller draws it SDL's way.
    bool Draw(SDL_Renderer* sdl, SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst,
              double angle, SDL_RendererFlip flip, bool smooth, SDL_BlendMode mode,
              SDL_Color modulation);

  private:
    // The turned pixels go to the renderer through a texture of this size or larger (a Texture,
    // so its GPU copy goes when the renderer does).
    SDL_Texture* Scratch(SDL_Renderer* sdl, int w, int h);
    std::unique_ptr<Texture> scratch_;
    std::vector<std::uint32_t> pixels_;  // ARGB8888, the width of the scratch
    // Per row of a copy: the pixels [x0, x1) showing the source, and the source step at x = 0.
    struct Run {
        int x0, x1, sdx, sdy;
    };
    std::vector<Run> runs_;
};

}  // namespace dr
