#pragma once
// Reads and validates the level data in assets/levels/: the stage list, the level blocks and the
// ambient spawners. A file with a problem logs one error line naming the file and the problem
// and is skipped; if nothing usable is left, a small built-in level keeps the game running.
// Nothing here throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/levels/LevelData.hpp"

class LevelLoader {
  public:
    static constexpr std::string_view kStagesFile = "levels/stages.json";
    static constexpr std::string_view kSpawnersFile = "levels/spawners.json";
    static constexpr std::string_view kBuiltInBlockName = "block_builtin";

    // "levels/blocks/<name>.json".
    static std::string BlockFile(std::string_view name);

    // The stages and every block they name. Never empty: falls back to the built-in level.
    static LevelSet LoadStages(std::string_view file = kStagesFile);
    // The ambient spawners. Never empty: falls back to the built-in pair.
    static std::vector<SpawnerData> LoadSpawners(std::string_view file = kSpawnersFile);

    // Validates block text; `file` names it in messages, `expectedName` (when given) must match
    // the block's "name".
    static std::optional<BlockData> ParseBlock(std::string_view text, const std::string& file,
                                               std::string_view expectedName = {});

    // The resource path of a sprite name ("coral_fan" -> "sprites/scenery/coral_fan"), if a
    // file for it exists in one of the sprite folders.
    static std::optional<std::string> FindSprite(std::string_view name);

    static BlockData BuiltInBlock();
    static LevelSet BuiltInLevels();
    static std::vector<SpawnerData> BuiltInSpawners();
};
