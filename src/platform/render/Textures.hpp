#pragma once
// The texture cache: SVG and PNG resources by path, each rasterised once per requested scale.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.hpp"

namespace dr {

class Textures {
  public:
    // A texture by resource path ("sprites/run/coin_0", with or without extension) or by file
    // path. SVGs are rasterised at `scale` times their natural size (PNGs ignore the scale).
    // Null, with a warning, when nothing is found or the file cannot be decoded.
    static std::shared_ptr<Texture> Load(std::string_view path, float scale = 1.f);
    // An SVG rasterised to fit width x height pixels (aspect kept); PNGs come at their own size.
    static std::shared_ptr<Texture> LoadSized(std::string_view path, int width, int height);

    // The SVG source of `texture` rasterised to fit width x height pixels, outside the cache (the
    // caller keeps it); null for other textures.
    static std::shared_ptr<Texture> Fitted(const Texture& texture, int width, int height);

    // The same source at another scale (sharp sprites on large or high-DPI targets).
    static std::shared_ptr<Texture> Rescaled(const Texture& texture, float scale);

    // Full path of an image resource, if there is one.
    static std::string Resolve(std::string_view path);

    // Number of decodes and rasterisations so far (tests check that the cache works). SVGs that
    // declare their size are rasterised on first need, not at load.
    static std::size_t DecodeCount();
    static std::size_t CachedCount();
    static void Clear();

    // Rasterises cached textures that are still waiting for their first draw (and gives them to
    // `renderer` when there is one) until `budgetMs` of wall time is spent. A window calls this
    // every frame, so that the first appearance of a shark or a block mid-run does not stall
    // a frame. Returns how many are still waiting; cheap once nothing new has been loaded.
    static std::size_t WarmUp(SDL_Renderer* renderer, double budgetMs);
};

}  // namespace dr
