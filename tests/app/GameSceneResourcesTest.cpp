// The game's scene, built as the program builds it, looks its mission icons up in the resource
// manager's common container.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ResourceManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "scene/GameSetup.hpp"
#include "support/TempDir.hpp"
#include "tables/TBManager.hpp"
#include "ui/screens/ScreenAccess.hpp"

namespace {

// SetupGame assembles the scene, sixty frames let it start, and each mission's icon is then
// fetched twice: through the screens' helper and from the resource manager. Both must give the
// same sprite object, not just an equal picture.
TEST(GameSceneResources, MissionIconsComeFromTheCommonContainerOfTheScene) {
    dr::Log::SetEcho(false);
    const std::string data = test_support::MakeTempDir("scene-resources");
    ASSERT_FALSE(data.empty());
    // The folder is set before the scene is built, so files the game writes from then on land in
    // the temporary folder.
    dr::Files::SetDataFolder(data);
    GameLaunch launch;
    launch.headless = true;
    launch.skipTitle = true;
    dr::SceneManager::LoadScene(SetupGame(launch));
    dr::World& world = dr::World::Get();
    for (int frame = 0; frame < 60; ++frame)
        world.Frame(1.f / 60.f);

    ResourceManager* resources = dr::FindObjectOfType<ResourceManager>();
    ASSERT_NE(resources, nullptr) << "no resource manager in the scene";
    ASSERT_TRUE(resources->commonContainer);
    const auto& missions = TBManager::instance().GetMissions();
    // With an empty table the loop below would pass without checking a single icon.
    ASSERT_FALSE(missions.empty());
    for (const auto entry : missions) {
        SCOPED_TRACE(entry.value.icon);
        const dr::SpritePtr icon = screen_ui::MissionIcon(entry.value.icon);
        ASSERT_TRUE(icon);
        // A sprite that exists but is named "none" also counts as a failure.
        EXPECT_NE(icon->name, "none");
        EXPECT_EQ(icon, resources->GetCommonSprite(entry.value.icon)) << "not the container's";
    }
    // The scene is cleared while its data folder still exists; the folder goes last.
    world.Reset();
    std::filesystem::remove_all(data);
}

}  // namespace
