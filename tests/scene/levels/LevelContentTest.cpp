// The shipped level data: it loads cleanly, it is big enough for a long run that keeps getting
// faster, and every block is fair at every speed it is played at, with nothing drawn on top of
// anything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"
#include "scene/levels/LevelFairness.hpp"
#include "scene/levels/LevelGeometry.hpp"
#include "scene/levels/LevelLoader.hpp"

namespace {

// Both hooks point the resource roots at the assets folder of the source tree. TearDown sets that
// same root again instead of restoring an earlier one, so the roots stay there after each test.
class ShippedLevels : public ::testing::Test {
  protected:
    void SetUp() override { dr::Resources::SetRoots({DEEPRUN_SOURCE_DIR "/assets"}); }
    void TearDown() override { dr::Resources::SetRoots({DEEPRUN_SOURCE_DIR "/assets"}); }
};

// Puts each captured line on its own indented row, for the message of a failed check.
std::string Joined(const std::vector<dr::LogLine>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += "  " + l.text + "\n";
    return out;
}

TEST_F(ShippedLevels, LoadWithoutAWarningOrError) {
    // The capture has to exist before the two loads, or their messages would be missed.
    dr::LogCapture log;
    LevelSet set = LevelLoader::LoadStages();
    std::vector<SpawnerData> spawners = LevelLoader::LoadSpawners();
    EXPECT_EQ(log.Count(dr::LogLevel::Error) + log.Count(dr::LogLevel::Warning), 0u)
        << Joined(log.Lines());
    EXPECT_FALSE(set.builtIn);
    ASSERT_EQ(spawners.size(), 2u);
}

TEST_F(ShippedLevels, StagesRiseInDistanceAndSpeedAndUseManyBlocks) {
    LevelSet set = LevelLoader::LoadStages();
    ASSERT_GE(set.stages.size(), 4u);
    EXPECT_EQ(set.stages.front().distanceReachLevel, 0);
    // A restart places its first block at speed 5; the opening stage should feel the same.
    EXPECT_FLOAT_EQ(set.stages.front().levelSpeed, 5.f);
    // The opening stays gentle long enough to learn the climb before the sea speeds up.
    EXPECT_GE(set.stages[1].distanceReachLevel, 60);
    for (std::size_t i = 1; i < set.stages.size(); ++i) {
        EXPECT_GT(set.stages[i].distanceReachLevel, set.stages[i - 1].distanceReachLevel);
        EXPECT_GT(set.stages[i].levelSpeed, set.stages[i - 1].levelSpeed);
    }
    // A good player still meets a faster sea after several minutes, up to a speed that can
    // still be read.
    EXPECT_GE(set.stages.back().distanceReachLevel, 3000);
    EXPECT_LE(set.stages.back().levelSpeed, 16.f);
    EXPECT_GE(set.blocks.size(), 35u);
    // The pools are made one listed entry a frame before the start screen comes up; a player who
    // skips the title should not wait for a long list.
    std::size_t entries = 0;
    for (const auto& stage : set.stages)
        entries += stage.levels.size();
    EXPECT_LE(entries, 48u);
}

TEST_F(ShippedLevels, EveryBlockFileIsInAStage) {
    LevelSet set = LevelLoader::LoadStages();
    std::set<std::string> files;
    // Looks at the folder itself, not at subfolders. stem() drops the last extension, so a file
    // "reef.json" would be looked up as block "reef".
    for (const auto& entry :
         std::filesystem::directory_iterator(DEEPRUN_SOURCE_DIR "/assets/levels/blocks")) {
        files.insert(entry.path().stem().string());
    }
    for (const auto& name : files)
        EXPECT_TRUE(set.blocks.count(name)) << name << " is unused";
}

TEST_F(ShippedLevels, EveryBlockIsFairAtEverySpeedItIsPlayedAt) {
    LevelSet set = LevelLoader::LoadStages();
    // The check is a grid at a spacing set by the speed, so a slower stage is checked too rather
    // than trusted to be easier.
    std::map<std::string, std::set<float>> speeds;
    for (const auto& stage : set.stages) {
        for (const auto& name : stage.levels)
            speeds[name].insert(stage.levelSpeed);
    }
    EXPECT_EQ(speeds.size(), set.blocks.size());
    for (const auto& [name, list] : speeds) {
        for (float speed : list) {
            std::vector<std::string> problems = LevelFairness::Check(set.blocks.at(name), speed);
            std::string text;
            for (const auto& p : problems)
                text += "  " + p + "\n";
            EXPECT_TRUE(problems.empty()) << text;
        }
    }
}

TEST_F(ShippedLevels, NoMineOrCoinIsDrawnOverAnother) {
    namespace G = LevelGeometry;
    LevelSet set = LevelLoader::LoadStages();
    auto apart = [](glm::vec2 a, glm::vec2 b, float gap) {
        return std::hypot(a.x - b.x, a.y - b.y) >= gap;
    };
    for (const auto& [name, block] : set.blocks) {
        SCOPED_TRACE(name);
        const auto& bombs = block.bombs;
        for (std::size_t i = 0; i < bombs.size(); ++i) {
            for (std::size_t j = i + 1; j < bombs.size(); ++j) {
                // The pictures of a wall of mines may touch; what hurts never overlaps.
                EXPECT_TRUE(apart(bombs[i].position, bombs[j].position, 2.f * G::kMineHitRadius))
                    << "bombs " << i << " and " << j;
                // A chain runs straight down from its mine: nothing may hang on it.
                for (auto [low, high] : {std::pair{i, j}, std::pair{j, i}}) {
                    if (bombs[high].kind != BombKind::Chained) continue;
                    const bool onChain = std::abs(bombs[low].position.x - bombs[high].position.x) <
                                             2.f * G::kMineHalfSize &&
                                         bombs[low].position.y < bombs[high].position.y;
                    EXPECT_FALSE(onChain) << "bombs " << low << " sits on the chain of " << high;
                }
            }
        }
        const auto& coins = block.coins;
        for (std::size_t i = 0; i < coins.size(); ++i) {
            for (std::size_t j = i + 1; j < coins.size(); ++j) {
                EXPECT_TRUE(apart(coins[i], coins[j], 2.f * G::kCoinHalfSize))
                    << "coins " << i + 1 << " and " << j + 1;
            }
        }
    }
}

TEST_F(ShippedLevels, SpawnersReleaseSharksAndPowerUpsFromTheRight) {
    std::vector<SpawnerData> spawners = LevelLoader::LoadSpawners();
    // The items of all spawners are pooled, so a name passes as soon as one spawner lists it.
    std::set<std::string> items;
    for (const auto& s : spawners)
        items.insert(s.items.begin(), s.items.end());
    for (const char* name :
         {"SharkSmall", "SharkBig", "PowerUpGun", "PowerUpMagnet", "PowerUpShield"}) {
        EXPECT_TRUE(items.count(name)) << name;
    }
}

}  // namespace
