#pragma once
// Pixels of an image kept on the CPU (an RGBA SDL_Surface), so headless runs know every size
// without a GPU. Each renderer that draws the texture gets its own SDL_Texture, made on first use.
// A texture can be lazy: its size is known at once, its pixels are made on first need (a draw or
// a texel read), so runs that never draw never pay for rasterising.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color.hpp"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace dr {

class Texture {
  public:
    // Makes the pixels on first need; may return null (the texture stays clear).
    using Rasteriser = std::function<SDL_Surface*()>;

    // Takes ownership of the surface and converts it to RGBA32 when needed. A null surface
    // gives a 1 x 1 transparent texture, so a texture is never without pixels.
    Texture(std::string name, SDL_Surface* surface);
    // A lazy texture of that size. Pixels of another size are fitted to it.
    Texture(std::string name, int width, int height, Rasteriser rasterise);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A texture of one colour.
    static std::shared_ptr<Texture> Solid(std::string name, int width, int height, Color color);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels; a lazy texture is rasterised here.
    SDL_Surface* surface() const {
        if (!surface_) Rasterise();
        return surface_;
    }
    bool rasterised() const { return surface_ != nullptr; }
    // Whether row y's pixels in columns [x0, x1) are all fully opaque, so drawing can skip
    // blending there. Each row's longest opaque run is worked out once, on first ask; columns in
    // another run read as not opaque.
    bool RowOpaque(int y, int x0, int x1) const;
    // Columns [x0, x1) holding a pixel that is not fully clear somewhere in the rows
    // [band * kSpanBand, (band + 1) * kSpanBand), gaps narrower than kSpanGap joined, left to
    // right: a blended copy may skip the columns between them, which it would leave unchanged.
    // Worked out once, on first ask; empty outside the texture.
    struct Span {
        int x0, x1;
    };
    static constexpr int kSpanBand = 32;
    static constexpr int kSpanGap = 48;
    struct Spans {
        const Span* begin;
        const Span* end;
    };
    Spans VisibleSpans(int band) const;
    // Pixel at (x, y), top-left origin; clear outside the texture.
    Color GetPixel(int x, int y) const;

    // Where the pixels came from (a file path) and at what scale of its natural size it was
    // rasterised; empty for generated textures.
    std::string sourcePath;
    float rasterScale = 1.f;
    // Width over height of the picture before it was rounded to whole pixels; 0 when unknown.
    float naturalAspect = 0.f;

    // The GPU copy for that renderer (created on first use); null when it cannot be made.
    SDL_Texture* ForRenderer(SDL_Renderer* renderer);
    // Call after changing the surface's pixels: GPU copies are made again.
    void MarkDirty();
    // New pixels, of any size, in place of the old (taken over as by the constructor).
    void ReplaceSurface(SDL_Surface* surface);

    // Drops every GPU copy made for that renderer (it is being destroyed).
    static void ForgetRenderer(SDL_Renderer* renderer);
    static std::size_t LiveCount();

  private:
    friend class SizedRasters;
    struct GpuCopy {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
    };
    // The source rasterised at another size, or mirrored, for blits without scaling.
    struct SizedCopy {
        int width;
        int height;
        int mirror;  // SDL_RendererFlip bits
        int alpha;   // 255, or the alpha the copy's pixels were faded by
        std::uint64_t lastUse;
        std::shared_ptr<Texture> texture;  // null when it could not be made
        bool exact = false;                // stretched to width x height, not fitted in it
    };
    void Rasterise() const;
    void DropCopies();

    std::string name_;
    mutable SDL_Surface* surface_ = nullptr;
    mutable Rasteriser rasterise_;
    int width_ = 0, height_ = 0;
    struct Run {
        int x0, x1;
    };
    mutable bool opaqueKnown_ = false;
    mutable std::vector<Run> opaqueRuns_;  // per row
    mutable bool visibleKnown_ = false;
    mutable std::vector<Span> visibleSpans_;
    mutable std::vector<int> visibleStart_;  // per band, into visibleSpans_, and one past the last
    std::vector<GpuCopy> copies_;
    std::vector<SizedCopy> sized_;
    // Sized copies given up for other sizes lately, and the frame of the last one.
    int evictions_ = 0;
    std::uint64_t lastEviction_ = 0;
};

}  // namespace dr
