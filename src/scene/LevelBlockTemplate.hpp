#pragma once
// Turns a level block read from assets/levels/ into the template the level pools copy: a Level
// root with its scenery, mines (tag "Bomb"), coins (tag "Coin") and trigger zones that reveal
// hidden mines. Mines and coins are copies of the "Bomb", "BombChained" and "Coin" templates of
// the TemplateLibrary.
#include <map>
#include <string>

#include "platform/core/Template.hpp"
#include "scene/levels/LevelData.hpp"

namespace LevelBlockTemplate {

inline constexpr const char* kBombTemplate = "Bomb";
inline constexpr const char* kChainedBombTemplate = "BombChained";
inline constexpr const char* kCoinTemplate = "Coin";

dr::Template Make(const BlockData& block);

// The name of the first template the block needs that the TemplateLibrary lacks; empty when
// it has them all.
std::string MissingTemplate(const BlockData& block);

// Templates of the blocks that can be built; a block whose templates are missing is left out
// with one error line naming its file.
std::map<std::string, dr::Template> MakeAll(const std::map<std::string, BlockData>& blocks);

}  // namespace LevelBlockTemplate
