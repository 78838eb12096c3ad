/*
 * Sets up and steps a combat run for tests to act on. SetUp writes the tables below into a
 * temporary folder, adds it to the resource roots, clears what an earlier test left, loads the
 * tables and builds the scene. A test then calls Play, moves time on with Frames or Seconds,
 * presses keys, and reads results through Mission, Sounds and SubPosition. World, resource roots
 * and managers are shared by the whole process, which is why SetUp and TearDown both go through
 * ResetWorld and the roots are put back.
 */
#pragma once
// A small run: a private data folder and tables, the sound manager with the game's clips, a sea
// floor and surface, a submarine from a real template and the game controller, stepped in
// 60 Hz frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/SoundManager.hpp"
#include "audio/SoundSceneData.hpp"
#include "combat/ColliderOps.hpp"
#include "combat/CombatLayers.hpp"
#include "combat/Player.hpp"
#include "core/GlobalApp.hpp"
#include "core/Singleton.hpp"
#include "core/UtilCryption.hpp"
#include "game/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/haptics/Haptics.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"
#include "platform/services/Resources.hpp"
#include "profile/DataManager.hpp"
#include "profile/GlobalValue.hpp"
#include "scene/templates/TemplateFamilies.hpp"
#include "support/TempDir.hpp"
#include "tables/TBManager.hpp"

namespace combat_test {

// The tables are kept as plain JSON here; WriteTable encrypts them on the way to disk.
inline const char* kProjectiles = R"([
  {"Id": 1, "resource": "bullet", "projectileType": "Bullet", "speed": 16, "damage": 20, "maxAmount": 999, "priceAmount": 50, "price": 10, "nameId": 101},
  {"Id": 2, "resource": "rocket", "projectileType": "Rocket", "speed": 9, "damage": 50, "maxAmount": 99, "priceAmount": 5, "price": 20, "nameId": 102},
  {"Id": 3, "resource": "auto_shot", "projectileType": "AutoFire", "speed": 11, "damage": 25, "maxAmount": 1, "priceAmount": 1, "price": 40, "nameId": 103}
])";

// BuildRun creates Submarine(1), so the row with Id 1 has to stay.
inline const char* kSubmarines = R"([
  {"Id": 1, "resource": "submarine1", "hp": 80, "timeRechargeShield": 12, "timeUseShield": 4, "timeMagnet": 6, "bulletFireRate": 0.25, "rocketFireRate": 0.5, "autoFireRate": 2.5, "nameId": 201, "price": 0}
])";

// One mission of every kind, ids 1..9.
inline const char* kMissions = R"([
  {"Id": 1, "condition": "KIllShark", "targetAmount": 50, "rewardCoin": 10, "icon": "a", "descId": 301},
  {"Id": 2, "condition": "DestroyBomb", "targetAmount": 50, "rewardCoin": 10, "icon": "b", "descId": 302},
  {"Id": 3, "condition": "UseRocket", "targetAmount": 50, "rewardCoin": 10, "icon": "c", "descId": 303},
  {"Id": 4, "condition": "UseShield", "targetAmount": 50, "rewardCoin": 10, "icon": "d", "descId": 304},
  {"Id": 5, "condition": "CollectShield", "targetAmount": 50, "rewardCoin": 10, "icon": "e", "descId": 305},
  {"Id": 6, "condition": "CollectMagnet", "targetAmount": 50, "rewardCoin": 10, "icon": "f", "descId": 306},
  {"Id": 7, "condition": "CollectBullet", "targetAmount": 50, "rewardCoin": 10, "icon": "g", "descId": 307},
  {"Id": 8, "condition": "PlayGame", "targetAmount": 50, "rewardCoin": 10, "icon": "h", "descId": 308},
  {"Id": 9, "condition": "Distance", "targetAmount": 5000, "rewardCoin": 10, "icon": "i", "descId": 309}
])";

// The values are the Ids of kMissions, counted up from 1 to PlayGame at 8, so the order must
// follow that table. Distance, Id 9, has no name here and is not among the missions BuildRun adds.
enum MissionId {
    KillShark = 1,
    DestroyBomb,
    UseRocket,
    UseShieldMission,
    CollectShield,
    CollectMagnet,
    CollectBullet,
    PlayGame
};

inline std::string MakeTempDir() {
    return test_support::MakeTempDir("combat");
}

class CombatTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr float kSubX = -5.f;

    void SetUp() override {
        dr::Log::SetEcho(false);
        GlobalApp::isDebug = false;
        dataDir_ = MakeTempDir();
        ASSERT_FALSE(dataDir_.empty());
        dr::Files::SetDataFolder(dataDir_);
        // Reloaded after the folder changes, so preferences held from an earlier folder are not
        // carried into this test.
        dr::Prefs::Reload();
        savedRoots_ = dr::Resources::Roots();
        const std::string tables = dataDir_ + "/resources";
        std::filesystem::create_directories(tables + "/Table");
        WriteTable(tables, "projectile", kProjectiles);
        WriteTable(tables, "submarine", kSubmarines);
        WriteTable(tables, "mission", kMissions);
        // The test's own folder goes first and the saved roots follow, so resources other than the
        // three tables can still be found.
        std::vector<std::string> roots{tables};
        roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
        dr::Resources::SetRoots(roots);

        // Clearing comes before TBManager's Init, so the tables are loaded anew from this test's
        // folder.
        ResetWorld();
        // A fixed seed makes random choices during the run repeatable.
        dr::Random::Seed(7);
        TBManager::instance().Init();
        CombatLayers::Define();
        BuildRun();
    }

    void TearDown() override {
        // Everything that may use the folder or the test's roots is torn down before either goes
        // away.
        ResetWorld();
        dr::Resources::SetRoots(savedRoots_);
        std::error_code ec;
        // Given an error code, remove_all reports a failure there instead of throwing, so a file
        // that cannot be deleted does not fail the test.
        std::filesystem::remove_all(dataDir_, ec);
    }

    static void ResetWorld() {
        // A key that a test pressed and never released would otherwise still be down in the next
        // one.
        dr::Input::ReleaseAll();
        // HasInstance is asked first, so instance() is called only when there is a manager to
        // destroy.
        if (DataManager::HasInstance()) DataManager::instance().ForceDestroy();
        dr::World::Get().Reset();
        TBManager::instance().ForceDestroy();
        // Sound counts are running totals, so they are emptied between tests.
        dr::AudioSystem::ClearRecorded();
        dr::Haptics::ClearRecorded();
    }

    static void WriteTable(const std::string& root, const std::string& name,
                           const std::string& json) {
        // A failed assertion returns from this helper only, and SetUp carries on with its next
        // line. The failure is still recorded, and the test body is then skipped.
        ASSERT_TRUE(
            dr::Files::WriteText(root + "/Table/" + name + ".txt", UtilCryption::Encrypt(json)));
    }

    void BuildRun() {
        dr::InputSystem::Ensure();
        dr::Screen::ResetToDefault();
        dr::RenderSystem::Get();
        // What leaves this view goes back to its pool.
        dr::GameObject* camera = dr::GameObject::Create("Main Camera");
        camera->transform().position({0.f, 0.f, -10.f});
        camera->AddComponent<dr::Camera>();
        auto* sound = dr::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        SetupSoundManager(*sound);
        // Floor and surface are centred 5.5 below and above the height at which the submarine
        // starts.
        Wall("Floor", -5.5f);
        Wall("Surface", 5.5f);
        // The quaternion takes w first, so (1, 0, 0, 0) means no rotation.
        player_ = dr::Instantiate(combat_templates::Submarine(1), glm::vec3(kSubX, 0.f, 0.f),
                                  glm::quat(1, 0, 0, 0))
                      ->GetComponent<Player>();
        gm_ = dr::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // One frame runs before the mission list is replaced, so changes made to the list during
        // start-up do not survive.
        Frames(1);
        // Every event mission is active, far from done.
        auto& missions = DataManager::instance().user().missionGroup.missionDatas;
        missions.clear();
        // Ids 1 to 8 start at 0 of their target of 50, which leaves a test room to count events
        // without finishing a mission.
        for (int id = KillShark; id <= PlayGame; ++id)
            missions.Add(id, MissionData(id, 0));
        // Drops sounds recorded while the scene was built; Play does the same after starting, so
        // Sounds counts only what the test causes.
        dr::AudioSystem::ClearRecorded();
    }

    static void Wall(const char* name, float y) {
        dr::GameObject* go = dr::GameObject::Create(name);
        // The surface uses the floor layer too, so both walls belong to the same physics layer.
        go->layer = dr::PhysicsSystem::kFloorLayer;
        go->transform().position({0.f, y, 0.f});
        ColliderOps::AddBox(*go, {40.f, 1.f}, {0.f, 0.f}, false);
    }

    // Starts the run as the start button does.
    void Play() {
        gm_->Play();
        dr::AudioSystem::ClearRecorded();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(kDt);
    }
    // Adding 0.5 rounds to the nearest frame: 0.25 s is 15 frames, even if the division comes out
    // just under 15 and plain truncation would give 14.
    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    static void Key(const char* name, bool down) { dr::Input::InjectKey(name, down); }

    static int Mission(int id) {
        const MissionData* m = DataManager::instance().user().missionGroup.missionDatas.Find(id);
        // -1 means the mission is not in the list, which keeps it apart from a progress of 0.
        return m ? m->cur : -1;
    }
    static int Sounds(const char* clip) { return dr::AudioSystem::Recorded().OneShots(clip); }

    dr::GameObject* Spawn(const dr::Template& t, glm::vec2 at) {
        return dr::Instantiate(t, glm::vec3(at, 0.f), glm::quat(1, 0, 0, 0));
    }

    glm::vec2 SubPosition() const {
        const glm::vec3 p = player_->transform().position();
        return {p.x, p.y};
    }

    // Both point at components owned by the scene, so they are valid from BuildRun until the world
    // is reset.
    Player* player_ = nullptr;
    GameManager* gm_ = nullptr;
    std::string dataDir_;
    std::vector<std::string> savedRoots_;
};

}  // namespace combat_test
