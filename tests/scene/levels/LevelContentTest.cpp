// The shipped level data: it loads cleanly, it is big enough for a good run, and every block is
// fair at the fastest speed it is played at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"
#include "scene/levels/LevelFairness.hpp"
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
    // Each stage is compared with the one before it, and strictly: two stages with equal distance
    // or speed fail.
    for (std::size_t i = 1; i < set.stages.size(); ++i) {
        EXPECT_GT(set.stages[i].distanceReachLevel, set.stages[i - 1].distanceReachLevel);
        EXPECT_GT(set.stages[i].levelSpeed, set.stages[i - 1].levelSpeed);
    }
    EXPECT_GE(set.blocks.size(), 14u);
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

TEST_F(ShippedLevels, EveryBlockIsFairAtItsFastestStage) {
    LevelSet set = LevelLoader::LoadStages();
    std::map<std::string, float> fastest;
    for (const auto& stage : set.stages) {
        for (const auto& name : stage.levels) {
            // operator[] starts an unseen block at 0, so a block listed at speeds 5 and 7 ends up
            // with 7, whatever the stage order.
            fastest[name] = std::max(fastest[name], stage.levelSpeed);
        }
    }
    for (const auto& [name, speed] : fastest) {
        // at() throws when a stage names a block that is not in the set, and that fails the test
        // as well.
        std::vector<std::string> problems = LevelFairness::Check(set.blocks.at(name), speed);
        std::string text;
        for (const auto& p : problems)
            text += "  " + p + "\n";
        EXPECT_TRUE(problems.empty()) << text;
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
