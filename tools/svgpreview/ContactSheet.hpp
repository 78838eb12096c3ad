#pragma once

#include <string>
#include <vector>

#include "SvgRaster.hpp"

namespace svgpreview {

struct SheetOptions {
    int cell = 160;  // each sprite is fitted into a cell x cell square
    int columns = 6;
    bool labels = true;    // file name under each cell
    bool natural = false;  // draw at the sprite's own size (cell grows to the largest sprite)
    float scale = 1.0f;    // with natural: scale applied to every sprite
    Background background{false, 0x12, 0x36, 0x5C};
};

// Every *.svg directly inside `folder`, sorted by name.
std::vector<std::string> ListSvgFiles(const std::string& folder);

// Lays out the given files on a grid and writes a PNG. Files that fail to load are drawn as a red
// cell and reported on stderr. Returns true only when every file loaded and the PNG was written.
bool WriteContactSheet(const std::vector<std::string>& files, const std::string& outPng,
                       const SheetOptions& options);

}  // namespace svgpreview
