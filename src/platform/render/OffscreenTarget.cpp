/*
 * Draws into a surface in memory through a software renderer, then reads single pixels back or
 * writes the picture as a PNG. The constructor makes both handles and the destructor frees them;
 * if either cannot be made, the renderer stays null and ok() is false.
 */
#include "platform/render/OffscreenTarget.hpp"

#include <algorithm>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/Texture.hpp"

namespace dr {

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    // The software renderer's own pixel order: its blitters take their fast paths for it.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) {
        // Done while the renderer still exists, since destroying it also frees the SDL textures
        // made for it.
        Texture::ForgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    // Freed last, because the renderer draws into it.
    if (surface_) SDL_FreeSurface(surface_);
}

Color OffscreenTarget::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    Uint32 px = 0;
    // Rows lie pitch bytes apart and pixels 4, so (3, 2) starts at byte 2 * pitch + 12.
    SDL_memcpy(&px, static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

bool OffscreenTarget::SavePNG(const std::string& path, std::string* error) const {
    return SaveSurfacePNG(surface_, path, error);
}

bool OffscreenTarget::SaveSurfacePNG(SDL_Surface* surface, const std::string& path,
                                     std::string* error) {
    if (!surface) {
        if (error) *error = "nothing was drawn";
        return false;
    }
    // Written beside the target first, so a failed write never leaves half a picture behind.
    const std::string temp = path + ".part";
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    // An existing picture at the path is replaced only now, when the new one is complete.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Read before the removal below, which overwrites ec.
        if (error) *error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace dr
