#pragma once
// A software renderer drawing into an ARGB8888 surface: screenshots, tests and benchmarks.
#include <string>

#include "platform/render/Color.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace dr {

class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* renderer() const { return renderer_; }
    Color GetPixel(int x, int y) const;

    // Writes the surface as a PNG; false (with the reason in `error`) when it cannot.
    bool SavePNG(const std::string& path, std::string* error = nullptr) const;
    static bool SaveSurfacePNG(SDL_Surface* surface, const std::string& path, std::string* error);

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace dr
