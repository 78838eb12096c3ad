/*
 * Turns placement texts into sprite positions and draws those sprites onto one canvas, saved as a
 * PNG. Each sprite is rasterised at its own scale and blended in list order, so the order of the
 * items is the stacking order.
 */
#include "Compose.hpp"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace svgpreview {

bool ParsePlacement(const std::string& text, Placement& out) {
    // The last '@' separates the name from the numbers, so the file name may itself contain one.
    const auto at = text.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    out.file = text.substr(0, at);
    float values[3] = {0, 0, 1.0f};
    const char* p = text.c_str() + at + 1;
    int count = 0;
    while (*p && count < 3) {
        char* end = nullptr;
        values[count++] = std::strtof(p, &end);
        // strtof leaves end at p when it finds no number, which refuses texts such as "a.svg@,5".
        if (end == p) return false;
        p = end;
        if (*p == ',')
            ++p;
        else if (*p)
            return false;
    }
    if (count < 2 || *p) return false;
    // Written as a negated comparison so that NaN, which strtof accepts, is refused too.
    if (!(values[2] > 0.0f) || values[2] > 64.0f) return false;
    out.x = values[0];
    out.y = values[1];
    out.scale = values[2];
    return true;
}

bool WriteComposition(const std::vector<Placement>& items, int width, int height,
                      const Background& bg, const std::string& outPng) {
    Surface canvas = MakeCanvas(width, height, bg);
    if (!canvas) {
        std::cerr << SDL_GetError() << '\n';
        return false;
    }
    for (const auto& item : items) {
        std::string error;
        Surface img = RenderSvg(item.file, item.scale, error);
        if (!img) {
            std::cerr << item.file << ": " << error << '\n';
            continue;
        }
        // Turns the centre into a top-left corner: x 100 with a 31-pixel-wide image gives 84.5,
        // rounded to 85.
        Blit(img.get(), canvas.get(), static_cast<int>(std::lround(item.x - img->w / 2.0f)),
             static_cast<int>(std::lround(item.y - img->h / 2.0f)));
    }
    if (IMG_SavePNG(canvas.get(), outPng.c_str()) != 0) {
        std::cerr << outPng << ": " << IMG_GetError() << '\n';
        return false;
    }
    return true;
}

}  // namespace svgpreview
