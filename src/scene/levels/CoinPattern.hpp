#pragma once
// Coin patterns of a level block, expanded into coin positions (block-local).
//   line: coin i at start + (i * spacing, i * rise)
//   arc:  coin i at start + (i * spacing, amplitude * sin(pi * i / (count - 1))) - a hump
//         that leaves and lands at the start height (a dip when amplitude is negative)
//   wave: coin i at start + (i * spacing, amplitude * sin(2 pi * i * spacing / wavelength)),
//         one full period over the pattern when wavelength is 0
//   grid: count columns by rows rows, spacing apart, start at the bottom-left coin
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "scene/levels/LevelData.hpp"

namespace CoinPatterns {

// Appends the pattern's coins to out, in order (grids row by row from the bottom).
void Expand(const CoinPattern& pattern, std::vector<glm::vec2>& out);
std::vector<glm::vec2> Expand(const CoinPattern& pattern);

// "line", "arc", "wave", "grid"; false for any other name.
bool KindFromName(std::string_view name, CoinPatternKind& kind);

}  // namespace CoinPatterns
