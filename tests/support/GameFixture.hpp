/*
 * Boots a real GameManager inside a test and steps it frame by frame. SetUp empties the world,
 * seeds the random numbers and points the save data at a folder of the test's own. Boot then keeps
 * the stages in the fixture and instantiates a controller template whose builder reads them back.
 * UntilMenu steps past the intro, after which LiveBlocks and LiveNames show which blocks are in
 * play. TearDown clears the world first, then the scenes, the tables and the folder.
 */
#pragma once
// A small world for the game controller: a fresh data folder, the shipped tables, a controller
// with stages of plain blocks, a stand-in submarine and no interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/PoolContainer.hpp"
#include "game/CharacterHolder.hpp"
#include "game/GameManager.hpp"
#include "game/LevelBlock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"
#include "tables/TBManager.hpp"

namespace game_test {

// A plain block: a Level root and nothing else.
inline dr::Template Block(const std::string& name) {
    return dr::Template{name, [](dr::GameObject& root) { root.AddComponent<Level>(); }};
}

inline LevelBlocks Stage(int reach, float speed, std::vector<std::string> names) {
    LevelBlocks stage;
    stage.distanceReachLevel = reach;
    stage.levelSpeed = speed;
    for (const auto& n : names)
        stage.Levels.push_back(Block(n));
    return stage;
}

class GameFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        dr::Log::SetEcho(false);
        dr::World::Get().Reset();
        dr::Random::Seed(7);
        // The process id and the test name keep test programs that run side by side out of each
        // other's folder.
        dataDir_ = (std::filesystem::temp_directory_path() /
                    ("deeprun-game-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                       .string();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        dr::Files::SetDataFolder(dataDir_);
        // Preferences already in memory belong to the previous folder, so they are read again once
        // the new one is set.
        dr::Prefs::Reload();
        TBManager::instance().ForceDestroy();
        // Registered with an empty body, so loading this scene builds nothing; a scene that is
        // already registered stays as it is.
        if (!dr::SceneManager::Has(GameManager::kClearScene))
            dr::SceneManager::Register(GameManager::kClearScene, [] {});
    }
    void TearDown() override {
        dr::World::Get().Reset();
        dr::SceneManager::Clear();
        TBManager::instance().ForceDestroy();
        std::error_code ec;
        // The error_code form reports a failed removal in ec instead of throwing out of TearDown.
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Builds the controller with these stages; its boot runs when the build ends.
    GameManager& Boot(std::vector<LevelBlocks> stages, bool withSubmarine = false) {
        // The builder captures this and reads these members, so they must be set before
        // Instantiate.
        stages_ = std::move(stages);
        withSubmarine_ = withSubmarine;
        dr::Template controller{
            "GameManager", [this](dr::GameObject& root) {
                auto* holder = root.AddComponent<CharacterHolder>();
                holder->Characters.push_back(SubmarineTemplate());
                auto* gm = root.AddComponent<GameManager>();
                // Setting fields after AddComponent is still in time, because the boot waits for
                // the end of the build.
                gm->LevelBlock = stages_;
                dr::GameObject* pool = dr::GameObject::Create("LevelPool", &root.transform());
                gm->levelPoolParent = &pool->transform();
                dr::GameObject* start =
                    dr::GameObject::Create("SubmarineStartPosition", &root.transform());
                // Height 0.3, whereas the ready-made submarine below is built at 0, so a test can
                // tell the two places apart.
                start->transform().position({-5.f, 0.3f, 0.f});
                gm->submarineStartPosition = &start->transform();
                if (withSubmarine_) {
                    dr::Instantiate(SubmarineTemplate(), glm::vec3(-5.f, 0.f, 0.f),
                                    glm::quat(1.f, 0.f, 0.f, 0.f), &root.transform());
                }
            }};
        dr::Instantiate(controller);
        return GameManager::instance();
    }
    static dr::Template SubmarineTemplate();

    // Runs frames until the controller leaves Intro (pools made, first block placed).
    static void UntilMenu(GameManager& gm) {
        // At most 600 frames, 10 seconds at 60 Hz, so an intro that never ends fails the check
        // below instead of hanging the test.
        for (int i = 0; i < 600 && gm.State() == GameState::Intro; ++i)
            Frames(1);
        // ASSERT leaves only this helper; the calling test runs on after a failure.
        ASSERT_EQ(gm.State(), GameState::Menu);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(kDt);
    }
    // Active blocks under the level pool parent, by name.
    static std::vector<dr::GameObject*> LiveBlocks(GameManager& gm) {
        std::vector<dr::GameObject*> out;
        // Only direct children are looked at, and an inactive one is a block that is not in play.
        for (dr::Transform* child : gm.levelPoolParent->children()) {
            if (child->gameObject().activeSelf()) out.push_back(&child->gameObject());
        }
        return out;
    }
    static std::vector<std::string> LiveNames(GameManager& gm) {
        std::vector<std::string> names;
        for (dr::GameObject* go : LiveBlocks(gm))
            names.push_back(go->name);
        return names;
    }

    std::string dataDir_;
    std::vector<LevelBlocks> stages_;
    bool withSubmarine_ = false;
};

}  // namespace game_test
