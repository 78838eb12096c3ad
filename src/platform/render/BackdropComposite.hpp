#pragma once
// An opaque backdrop whose rows are each one colour (the water) with a layer blended over it (the
// light rays), kept as one opaque raster for the software renderer. Blending over rows of one
// colour gives the same pixels wherever along the row the upper layer lies, so the two layers
// scrolling against each other are still one copy a frame, and nothing is blended
// (bench_render_frame's game frame at 1920x1080: about a screen less blended, 2.4 ms less).
#include <memory>

#include <SDL_rect.h>

namespace dr {

class Texture;

class BackdropComposite {
  public:
    BackdropComposite();
    ~BackdropComposite();
    BackdropComposite(const BackdropComposite&) = delete;
    BackdropComposite& operator=(const BackdropComposite&) = delete;

    // What lies under the upper layer: the base's pixels `src` drawn 1:1 at `dst`.
    struct Base {
        Texture* texture;  // the copy drawn (a sized raster)
        SDL_Rect src, dst;
    };
    // A raster as wide as `top` and `rows` high whose row r is top's row topRow + r blended over
    // the base's row at output row topY + r; null when the base does not show one opaque colour
    // across every such row, or the raster cannot be made. Made again only when one of these
    // changes.
    Texture* For(const Base& base, Texture& top, int topRow, int topY, int rows);

  private:
    struct Key {
        const Texture* base;
        const Texture* top;
        int baseW, baseH, topW, topH;
        int src[4], dst[4];
        int topRow, topY, rows;
        bool operator==(const Key&) const = default;
    };
    std::unique_ptr<Texture> raster_;
    Key key_{};
    bool failed_ = false;
};

}  // namespace dr
