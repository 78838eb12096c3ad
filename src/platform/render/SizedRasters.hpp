#pragma once
// Copies of SVG-sourced textures rasterised at the size they are drawn, so the software renderer
// blits them without scaling (its scaled, blended blit costs several times more per pixel).
// Each texture keeps a few sizes; a size unused for a while makes room for a new one, and only a
// few copies are made per frame, so animated sizes cannot cause a rasterisation every frame.
#include <cstddef>

#include "platform/render/Texture.hpp"

namespace dr {

class SizedRasters {
  public:
    // The source rasterised to fit width x height (its size may differ by a pixel from the box);
    // null when the source has no SVG behind it, the size is unreasonable or the limits say no.
    static Texture* For(Texture& source, int width, int height);
    // The source rasterised at least width x height, the side that needs the larger scale
    // matching exactly: a copy blitted into a box of that size fills it, so tiles meet edge to
    // edge (a fitted copy can come out pixels short on its long side). Same limits as For.
    static Texture* Covering(Texture& source, int width, int height);
    // The source at exactly width x height, for a quad drawn stretched (a strip drawn a little
    // wider than its artwork): rasterised to cover it and scaled to it once. Same limits.
    static Texture* Stretched(Texture& source, int width, int height);
    // `base` (the source or one of its sized copies) mirrored by SDL_RendererFlip bits, so a
    // flipped sprite is a plain blit too; null when the limits say no.
    static Texture* Mirrored(Texture& base, int mirror);
    // `base` with its alpha scaled by alpha / 255, so a faded layer is blitted without the
    // software renderer's slow alpha-modulating blend; null when the limits say no.
    static Texture* Faded(Texture& base, int alpha);
    // Called once per drawn frame: copies age and the per-frame allowance is renewed. A frame
    // drawn once on its own (a screenshot of a headless run) makes every copy it needs, so it
    // shows what a warm game shows.
    static void NextFrame(bool unlimited = false);
    // Copies made so far.
    static std::size_t MadeCount();

  private:
    // The copy of that size (exact: stretched to it, else fitted in it), or null.
    static Texture* Find(Texture& source, int width, int height, bool exact);
    // Whether a new copy of `source` may be made now; evicts an idle one when it is full.
    static bool MakeRoom(Texture& source);
};

}  // namespace dr
