#pragma once
// The size an SVG declares on its root element, read without rasterising it, and the pixel size
// the rasteriser gives it when fitted to a box.
#include <optional>
#include <string>
#include <string_view>

namespace dr {

struct SvgSize {
    float width = 0.f;
    float height = 0.f;
};

// The root element's width and height in pixels (plain numbers or "px"); nothing when they are
// missing, in other units or the file cannot be read.
std::optional<SvgSize> ReadSvgSize(const std::string& file);
std::optional<SvgSize> ParseSvgSize(std::string_view text);

// Pixels of the rasterised picture: its natural size when the box is empty, else fitted into
// boxWidth x boxHeight with the aspect kept (rounded up, as the rasteriser does).
void RasterSize(SvgSize natural, int boxWidth, int boxHeight, int& width, int& height);

}  // namespace dr
