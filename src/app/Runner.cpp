#include "app/Runner.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/FrameLoop.hpp"
#include "app/FrameTimes.hpp"
#include "app/InputScript.hpp"
#include "app/UiPresser.hpp"
#include "app/WindowedRunner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "platform/services/Resources.hpp"
#include "scene/GameSetup.hpp"
#include "ui/screens/GameControls.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kHeadlessDelta = 1.f / 60.f;

bool PrepareFolders(const Options& o) {
    // An installed game keeps generated and source assets in one folder.
    if (const char* assets = std::getenv("DEEPRUN_ASSETS"); assets && *assets) {
        dr::Resources::SetRoots({assets});
    }
    if (!o.dataDir.empty()) dr::Files::SetDataFolder(o.dataDir);
    std::string error;
    if (!dr::Files::EnsureDataFolder(&error)) {
        std::fprintf(stderr, "deeprun: %s\n", error.c_str());
        return false;
    }
    if (!dr::Resources::Available()) {
        std::fprintf(stderr, "deeprun: assets folder not found (looked in %s)\n",
                     dr::Resources::SourceFolder().c_str());
        return false;
    }
    return true;
}

// Scripted events reach the game through the same injection as real devices.
void HookScriptedInput() {
    InputHookTable& hooks = InputHooks();
    // Scripts name the game's keys; the player's bindings say which key that is now, so a
    // script plays the same whatever the data folder's controls.
    hooks.key = [](const std::string& key, bool down) {
        dr::Input::InjectKey(dr::KeyBindings::DrivingKeyName(key), down);
    };
    hooks.back = [] { dr::Input::InjectBack(); };
    hooks.pointer = [](InputEvent::Verb verb, const std::string& name) {
        const auto action = verb == InputEvent::Verb::Tap    ? UiPresser::Action::Tap
                            : verb == InputEvent::Verb::Hold ? UiPresser::Action::Hold
                                                             : UiPresser::Action::Release;
        UiPresser::Press(action, name);
    };
}

// The keys and pad buttons of the run (A climbs, X fires the gun, Y launches a rocket, the
// right shoulder raises the shield, Start pauses, unless the player changed them). Menus use
// the d-pad and A.
void BindGamepad() {
    game_controls::Install();
}

int RunHeadless(const Options& o, std::vector<InputEvent> script, const std::string& firstScene) {
    const auto start = Clock::now();
    dr::SceneManager::LoadScene(firstScene);
    FrameLoop loop(o, std::move(script), /*endless=*/false);
    RunFigures figures;
    FrameTimes frameTimes(FrameTimes::kWorkHitchMs);
    figures.wallFrameTimes = &frameTimes;
    dr::World& world = dr::World::Get();
    bool first = true;
    while (loop.BeforeFrame(dr::Time::UnscaledTimeExact(), kHeadlessDelta)) {
        const auto frameStart = Clock::now();
        world.Frame(kHeadlessDelta);
        frameTimes.Add(
            std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        loop.AfterFrame();
        if (first) {
            figures.wallFirstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            first = false;
        }
    }
    figures.frames = dr::Time::frameCount();
    figures.gameTime = dr::Time::TimeExact();
    figures.realTime = dr::Time::UnscaledTimeExact();
    figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const bool reported = loop.Finish(figures);
    // Objects go through their last moments and routines end, as at the close of a window.
    world.Reset();
    if (!reported) return 1;
    return loop.failedScreenshots() > 0 ? 1 : 0;
}

}  // namespace

int RunProgram(const Options& o, const std::string& program) {
    (void)program;
    if (!PrepareFolders(o)) return 1;
    std::vector<InputEvent> script;
    if (!o.inputFile.empty()) {
        std::string error;
        auto loaded = LoadInputScript(o.inputFile, &error);
        if (!loaded) {
            std::fprintf(stderr, "deeprun: %s\n", error.c_str());
            return 2;
        }
        if (!loaded->error.empty()) {
            std::fprintf(stderr, "deeprun: %s: %s\n", o.inputFile.c_str(), loaded->error.c_str());
            return 2;
        }
        script = std::move(loaded->events);
    }
    dr::Random::Seed(o.seed);
    if (o.headless) dr::Log::SetEcho(o.debug);
    HookScriptedInput();
    BindGamepad();

    GameLaunch launch;
    launch.headless = o.headless;
    launch.debug = o.debug;
    launch.lang = o.lang;
    launch.skipTitle = o.skipTitle;
    launch.autoplay = o.autoplay;
    const std::string firstScene = SetupGame(launch);

    if (o.headless) return RunHeadless(o, std::move(script), firstScene);
    return RunWindowed(o, std::move(script), firstScene);
}
