/*
 * Drives small scene scripts through hand-stepped frames and checks what they leave behind: a
 * canvas match value, a followed position, a scene change, cleared preferences. The fixture
 * empties the world and the scene registry around each test, so a test registers the scenes it
 * needs before loading them. Frame lengths are chosen by the test, which makes elapsed time exact.
 * The reset test also moves the data folder, and has to put it back itself because the fixture
 * does not.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "core/GlobalApp.hpp"
#include "game/scripts/AutoReferenceResolutionMatch.hpp"
#include "game/scripts/FollowObject.hpp"
#include "game/scripts/HomeMenu.hpp"
#include "game/scripts/Reset.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

class SceneScriptsTest : public ::testing::Test {
  protected:
    // Objects and registered scenes are global state. Clearing them before the test as well as
    // after it means leftovers from another fixture cannot be found by FindObjectOfType.
    void SetUp() override {
        dr::World::Get().Reset();
        dr::SceneManager::Clear();
        dr::SceneManager::ClearRegistry();
    }
    void TearDown() override {
        dr::World::Get().Reset();
        dr::SceneManager::Clear();
        dr::SceneManager::ClearRegistry();
        dr::Screen::ResetToDefault();
    }
    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dt);
    }
};

}  // namespace

TEST_F(SceneScriptsTest, CanvasMatchFollowsTheScreensAspectRatio) {
    struct Case {
        int width, height;
        float match;
    };
    // The expected match depends on height divided by width. Shapes below 0.6 give 1, while 0.6
    // itself and 0.75 give 0.9, so the 1000 x 600 case pins down which side the boundary belongs
    // to.
    const Case cases[] = {
        {1280, 720, 1.f},   // 0.5625
        {1024, 768, 0.9f},  // 0.75
        {1000, 600, 0.9f},  // exactly 0.6
        {2400, 1080, 1.f},  // 0.45, a tall phone held sideways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FLOAT_EQ(AutoReferenceResolutionMatch::MatchFor(c.width, c.height), c.match);

        // Applied to the canvas scaler beside it as soon as it is created.
        dr::Screen::SetSize(c.width, c.height);
        dr::GameObject* go = dr::GameObject::Create("Canvas");
        dr::RectTransform::Of(*go);
        auto* scaler = go->AddComponent<dr::CanvasScaler>();
        // A starting value that no case expects: if the script left the scaler alone, the check
        // below would read 0.25 and fail.
        scaler->matchWidthOrHeight = 0.25f;
        go->AddComponent<dr::Canvas>();
        go->AddComponent<AutoReferenceResolutionMatch>();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        // Removed at once, so the next size is tested with a single canvas in the world.
        dr::DestroyImmediate(go);
    }

    // A window that changes shape gets the match of its new shape on the next frame.
    dr::Screen::SetSize(1280, 720);
    dr::GameObject* go = dr::GameObject::Create("Canvas");
    dr::RectTransform::Of(*go);
    auto* scaler = go->AddComponent<dr::CanvasScaler>();
    go->AddComponent<dr::Canvas>();
    go->AddComponent<AutoReferenceResolutionMatch>();
    Frames(1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.f);
    dr::Screen::SetSize(1024, 768);
    Frames(1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.9f);
}

TEST_F(SceneScriptsTest, FollowObjectCopiesOnlyTheChosenAxes) {
    dr::GameObject* cam = dr::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<dr::Camera>();

    struct Case {
        const char* name;
        bool followX, followY;
    };
    const Case cases[] = {{"y only", false, true},
                          {"x only", true, false},
                          {"both", true, true},
                          {"neither", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->transform().position({0.f, 0.f, -10.f});
        dr::GameObject* go = dr::GameObject::Create("Background");
        // Three different coordinates, none equal to a camera value used below, so an axis that
        // should stay put cannot pass by coincidence.
        go->transform().position({1.f, 2.f, 3.f});
        auto* follow = go->AddComponent<FollowObject>();
        follow->followX = c.followX;
        follow->followY = c.followY;
        // Two moves in opposite directions show that the copy is repeated each frame and is not a
        // one-off. With both axes on, the object goes to (4, 8) and then to (-6, -12), while z
        // stays 3 although the camera is at -10.
        for (float step : {4.f, -6.f}) {
            cam->transform().position({step, step * 2.f, -10.f});
            Frames(1);
            EXPECT_EQ(follow->target.Get(), &cam->transform());  // the main camera by default
            const glm::vec3 p = go->transform().position();
            EXPECT_FLOAT_EQ(p.x, c.followX ? step : 1.f);
            EXPECT_FLOAT_EQ(p.y, c.followY ? step * 2.f : 2.f);
            EXPECT_FLOAT_EQ(p.z, 3.f);
        }
        dr::DestroyImmediate(go);
    }
}

TEST_F(SceneScriptsTest, HomeMenuJumpsOnceAfterMoreThanItsWait) {
    int playBuilds = 0;
    dr::SceneManager::Register(
        "Home", [] { dr::GameObject::Create("Home")->AddComponent<HomeMenu>()->gotoPlayIn = 1.f; });
    // The counter is captured by reference, so the test can tell a single jump from a repeated
    // one.
    dr::SceneManager::Register("Play", [&] { ++playBuilds; });
    dr::SceneManager::LoadScene("Home");
    auto* menu = dr::FindObjectOfType<HomeMenu>();
    ASSERT_NE(menu, nullptr);

    // Quarter seconds add up exactly: after four frames 1 second has passed, which is not more.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(menu->time, 1.f);
    // The fifth quarter brings the time to 1.25, the first value above the wait of 1. The menu
    // then disables itself, which keeps later frames from asking for the scene again.
    Frames(1, 0.25f);
    EXPECT_FALSE(menu->enabled());
    EXPECT_EQ(playBuilds, 0);  // asynchronous: done at the end of the next frame
    // More frames than the load needs: a second request would push the count past 1.
    Frames(3, 0.25f);
    EXPECT_EQ(playBuilds, 1);
    EXPECT_EQ(dr::SceneManager::ActiveSceneName(), "Play");
}

TEST_F(SceneScriptsTest, ResetAllForgetsEveryPreferenceKeepsTheSaveAndReloadsTheScene) {
    // The process id keeps test processes running at the same time from sharing, and deleting, one
    // another's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("deeprun_reset_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string previousFolder = dr::Files::DataFolder();
    dr::Files::SetDataFolder(folder.string());
    // Preferences are held in memory, so they have to be read again after the folder changes.
    // Otherwise values from the previous folder would still be there.
    dr::Prefs::Reload();

    const std::string save = GlobalApp::GetAppLocalFileName();  // inside the data folder
    ASSERT_TRUE(dr::Files::WriteText(save, "encrypted profile"));
    const char* keys[] = {"bgm_key", "sfx_key", "vibration_key", "anything_else"};
    for (const char* key : keys)
        dr::Prefs::SetInt(key, 1);

    int builds = 0;
    dr::SceneManager::Register("Other", [] {});
    dr::SceneManager::Register("Game", [&] {
        ++builds;
        dr::GameObject::Create("ResetButton")->AddComponent<Reset>();
    });
    dr::SceneManager::LoadScene("Game");
    ASSERT_EQ(builds, 1);
    // No frame is run after this call, so the reload it causes must be complete when it returns:
    // the build count goes from 1 to 2 straight away.
    dr::FindObjectOfType<Reset>()->ResetAll();

    for (const char* key : keys)
        EXPECT_FALSE(dr::Prefs::HasKey(key)) << key;
    dr::Prefs::Reload();  // and nothing of them is left in the file either
    for (const char* key : keys)
        EXPECT_FALSE(dr::Prefs::HasKey(key)) << key;
    EXPECT_EQ(dr::Files::ReadText(save).value_or(""), "encrypted profile");
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(dr::SceneManager::ActiveSceneName(), "Game");

    // The folder is switched back and the preferences reloaded before the temporary folder is
    // deleted, so that later tests do not work on a path that is gone.
    dr::Files::SetDataFolder(previousFolder);
    dr::Prefs::Reload();
    std::filesystem::remove_all(folder);
}
