#pragma once

#include <string>
#include <vector>

#include "SvgRaster.hpp"

namespace svgpreview {

// One sprite on a mock-up: drawn centred on (x, y) in canvas pixels at `scale` times its own size.
struct Placement {
    std::string file;
    float x = 0, y = 0;
    float scale = 1.0f;
};

// Parses "FILE@X,Y" or "FILE@X,Y,SCALE"; false on anything else.
bool ParsePlacement(const std::string& text, Placement& out);

// Draws the placements in order (later ones on top) and writes a PNG. A sprite that fails to load
// is reported and skipped; returns false when nothing could be written.
bool WriteComposition(const std::vector<Placement>& items, int width, int height,
                      const Background& bg, const std::string& outPng);

}  // namespace svgpreview
