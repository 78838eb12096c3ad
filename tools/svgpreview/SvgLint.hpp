#pragma once

#include <string>
#include <vector>

namespace svgpreview {

// The sprites must stay inside what the game's rasteriser draws faithfully. Returns one message
// per problem found in the file (unsupported element, external reference, missing viewBox, size).
std::vector<std::string> LintSvg(const std::string& path);

}  // namespace svgpreview
