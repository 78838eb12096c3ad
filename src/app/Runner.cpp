#include "app/Runner.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/FrameLoop.hpp"
#include "app/FrameTimes.hpp"
#include "app/InputScript.hpp"
#include "app/UiPresser.hpp"
#include "app/WebRunner.hpp"
#include "app/WindowedRunner.hpp"
#include "core/GlobalApp.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/FolderLock.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "platform/services/Resources.hpp"
#include "platform/ui/Selectable.hpp"
#include "profile/SaveFile.hpp"
#include "scene/GameSetup.hpp"
#include "scene/levels/LevelLoader.hpp"
#include "ui/screens/GameControls.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeadlessRate = 60;
constexpr float kHeadlessDelta = 1.f / kHeadlessRate;
// A headless run without --seconds or --frames lasts this long.
constexpr float kDefaultHeadlessSeconds = 60.f;

// One line on stderr, and in a window a message box as well: a player who started the game
// from a menu sees no terminal.
void SayFatal(const Options& o, const std::string& text) {
    std::fprintf(stderr, "deeprun: %s\n", text.c_str());
    if (!o.headless) ShowErrorBox(text);
}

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
    // Two programs on one save would each overwrite what the other earned.
    switch (dr::FolderLock::Acquire(dr::Files::DataFolder(), &error)) {
        case dr::FolderLock::Result::Locked:
            break;
        case dr::FolderLock::Result::Busy:
            SayFatal(o, "another Deep Run is using " + dr::Files::DataFolder());
            return false;
        case dr::FolderLock::Result::Failed:
            SayFatal(o, error);
            return false;
    }
    if (!dr::Resources::Available()) {
        std::fprintf(stderr, "deeprun: assets folder not found (looked in %s)\n",
                     dr::Resources::SourceFolder().c_str());
        return false;
    }
    // A folder without the level data would play on with hundreds of warnings.
    if (!dr::Resources::Find(LevelLoader::kStagesFile, {})) {
        const auto& roots = dr::Resources::Roots();
        std::fprintf(stderr, "deeprun: the assets folder %s holds no game data (%s is missing)\n",
                     roots.empty() ? "" : roots.front().c_str(),
                     std::string(LevelLoader::kStagesFile).c_str());
        return false;
    }
    // A save the program may not read is left alone: starting a new profile would replace it.
    if (!SaveFile::ForGame().CheckAccess(&error)) {
        SayFatal(o, error);
        return false;
    }
    return true;
}

// The first scripted event the game cannot carry out ends the run as a bad script.
std::string& ScriptError() {
    static std::string error;
    return error;
}

void FailScript(const InputEvent& e, const std::string& why) {
    if (!ScriptError().empty()) return;
    ScriptError() = "line " + std::to_string(e.line) + ": " + why;
    dr::Application::Quit();
}

bool IsControlOfTheGame(const std::string& name) {
    if (name == "AdClose" || name == "ConsentAccept" || name == "ConsentDecline") return true;
    for (dr::Selectable* s : dr::World::Get().FindObjectsOfType<dr::Selectable>(true)) {
        if (s->gameObject().name == name) return true;
    }
    return false;
}

// Scripted events reach the game through the same injection as real devices.
void HookScriptedInput() {
    InputHookTable& hooks = InputHooks();
    // Scripts name the game's keys; the player's bindings say which key that is now, so a
    // script plays the same whatever the data folder's controls.
    hooks.key = [](const InputEvent& e) {
        if (!dr::Input::InjectKey(dr::KeyBindings::DrivingKeyName(e.target), e.down)) {
            FailScript(e, "'" + e.target + "' is not a key name");
        }
    };
    hooks.back = [] { dr::Input::InjectBack(); };
    hooks.pointer = [](const InputEvent& e) {
        const auto action = e.verb == InputEvent::Verb::Tap    ? UiPresser::Action::Tap
                            : e.verb == InputEvent::Verb::Hold ? UiPresser::Action::Hold
                                                               : UiPresser::Action::Release;
        // A control that is only off screen now is the script's timing, and just a warning.
        if (!UiPresser::Press(action, e.target) && !IsControlOfTheGame(e.target)) {
            FailScript(e, "no control of the game is named " + e.target);
        }
    };
}

// The keys and pad buttons of the run (A climbs, X fires the gun, Y launches a rocket, the
// right shoulder raises the shield, Start pauses, unless the player changed them). Menus use
// the d-pad and A.
void BindGamepad() {
    game_controls::Install();
}

// The clock only measures here; the simulation advances by the fixed step alone. BeforeFrame
// decides whether another frame runs, and AfterFrame follows each one.
int RunHeadless(const Options& o, std::vector<InputEvent> script, const std::string& firstScene) {
    const auto start = Clock::now();
    dr::SceneManager::LoadScene(firstScene);
    FrameLoop loop(o, std::move(script), /*endless=*/false);
    RunFigures figures;
    FrameTimes frameTimes(FrameTimes::kWorkHitchMs);
    // The report reads the frame times through this pointer, so frameTimes must live until Finish
    // returns.
    figures.wallFrameTimes = &frameTimes;
    dr::World& world = dr::World::Get();
    bool first = true;
    while (loop.BeforeFrame(dr::Time::UnscaledTimeExact(), kHeadlessDelta)) {
        const auto frameStart = Clock::now();
        world.Frame(kHeadlessDelta);
        // Counts the work of world.Frame alone, without the loop's own steps before and after it.
        frameTimes.Add(
            std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        loop.AfterFrame();
        if (first) {
            // Measured from before the scene was loaded, so the first figure includes the loading
            // time.
            figures.wallFirstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            first = false;
        }
    }
    figures.frames = dr::Time::frameCount();
    figures.gameTime = dr::Time::TimeExact();
    figures.realTime = dr::Time::UnscaledTimeExact();
    figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Finish comes before Reset, while the scene's objects are still there to be reported on.
    const bool reported = loop.Finish(figures);
    // Objects go through their last moments and routines end, as at the close of a window.
    world.Reset();
    // A missing report or a failed screenshot makes the exit code 1, even though all frames ran.
    if (!reported) return 1;
    return loop.failedScreenshots() > 0 ? 1 : 0;
}

// The run's end in seconds, when it is known before it starts.
std::optional<double> PlannedEnd(const Options& o) {
    if (o.frames && o.headless) return static_cast<double>(*o.frames) / kHeadlessRate;
    if (o.seconds) return *o.seconds;
    return std::nullopt;
}

int Finish(int code, const Options& o) {
    dr::Log::FlushEcho();
    if (!ScriptError().empty()) {
        std::fprintf(stderr, "deeprun: %s: %s\n", o.inputFile.c_str(), ScriptError().c_str());
        return 2;
    }
    return code;
}

}  // namespace

std::uint64_t FramesInSeconds(double seconds, int framesPerSecond) {
    // Counted in whole frames: a sum of float deltas drifts a frame short over long runs. The
    // half frame rounds "2 s at 60 Hz" to exactly 120.
    if (!(seconds > 0)) return 0;
    return static_cast<std::uint64_t>(std::floor(seconds * framesPerSecond + 0.5));
}

int RunProgram(const Options& given, const std::string& program) {
    (void)program;
    Options o = given;
    if (o.headless && !o.frames) {
        o.frames = FramesInSeconds(o.seconds.value_or(kDefaultHeadlessSeconds), kHeadlessRate);
        o.seconds.reset();
    }
    if (auto end = PlannedEnd(o)) {
        for (const auto& shot : o.screenshots) {
            if (shot.seconds >= *end - 1e-9) {
                std::fprintf(stderr,
                             "deeprun: the screenshot %s at %g s is after the end of the run "
                             "(%g s)\n",
                             shot.file.c_str(), static_cast<double>(shot.seconds), *end);
                return 2;
            }
        }
    }
    // Before anything reads the save or the tables.
    GlobalApp::isDebug = o.debug;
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
    // Headless, what went wrong is said on stderr as it happens; the debug log adds the rest.
    if (o.headless) {
        dr::Log::SetEcho(true);
        dr::Log::SetEchoLevel(o.debug ? dr::LogLevel::Info : dr::LogLevel::Warning);
    }
    HookScriptedInput();
    BindGamepad();

    GameLaunch launch;
    launch.headless = o.headless;
    launch.debug = o.debug;
    launch.lang = o.lang;
    launch.skipTitle = o.skipTitle;
    launch.autoplay = o.autoplay;
    const std::string firstScene = SetupGame(launch);

#ifdef __EMSCRIPTEN__
    if (o.headless) {
        const int code = Finish(RunHeadless(o, std::move(script), firstScene), o);
        PublishReportToPage(o);
        return code;
    }
    return RunInPage(o, std::move(script), firstScene);
#else
    if (o.headless) return Finish(RunHeadless(o, std::move(script), firstScene), o);
    return Finish(RunWindowed(o, std::move(script), firstScene), o);
#endif
}
