#include "app/Runner.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/InputScript.hpp"
#include "app/Report.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "platform/services/Resources.hpp"
#include "scene/GameSetup.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kHeadlessDelta = 1.f / 60.f;
constexpr float kDefaultHeadlessSeconds = 60.f;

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

// Hands a scripted event to the engine; false when the script asks to stop.
bool Dispatch(const InputEvent& e) {
    switch (e.verb) {
        case InputEvent::Verb::Quit:
            return false;
        default:
            InputHooks().Deliver(e);
            return true;
    }
}

int RunHeadless(const Options& o, const std::vector<InputEvent>& script) {
    const auto start = Clock::now();
    std::size_t next = 0;
    RunFigures figures;
    std::uint64_t maxFrames = 0;
    if (o.frames) {
        maxFrames = *o.frames;
    } else {
        const float seconds = o.seconds.value_or(kDefaultHeadlessSeconds);
        maxFrames = static_cast<std::uint64_t>(seconds / kHeadlessDelta + 0.5f);
    }
    dr::World& world = dr::World::Get();
    bool quit = false;
    for (std::uint64_t i = 0; i < maxFrames && !quit; ++i) {
        const double now = dr::Time::UnscaledTimeExact();
        while (next < script.size() && script[next].seconds <= now + 1e-6) {
            if (!Dispatch(script[next++])) quit = true;
        }
        if (quit) break;
        world.Frame(kHeadlessDelta);
        if (i == 0) {
            figures.wallFirstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    figures.frames = dr::Time::frameCount();
    figures.gameTime = dr::Time::TimeExact();
    figures.realTime = dr::Time::UnscaledTimeExact();
    figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!o.reportFile.empty()) {
        std::string error;
        if (!WriteReport(o.reportFile, BuildReport(figures), &error)) {
            std::fprintf(stderr, "deeprun: cannot write the report: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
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

    GameLaunch launch;
    launch.headless = o.headless;
    launch.debug = o.debug;
    launch.lang = o.lang;
    launch.skipTitle = o.skipTitle;
    launch.autoplay = o.autoplay;
    const std::string firstScene = SetupGame(launch);
    dr::SceneManager::LoadScene(firstScene);

    if (o.headless) return RunHeadless(o, script);
    std::fprintf(stderr,
                 "deeprun: the windowed game is not available in this build; "
                 "use --headless\n");
    return 1;
}
