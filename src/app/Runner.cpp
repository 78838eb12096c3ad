#include "app/Runner.hpp"

#include <chrono>
#include <cstdio>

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

int RunHeadless(const Options& o) {
    const auto start = Clock::now();
    RunFigures figures;
    std::uint64_t maxFrames = 0;
    if (o.frames) {
        maxFrames = *o.frames;
    } else {
        const float seconds = o.seconds.value_or(kDefaultHeadlessSeconds);
        maxFrames = static_cast<std::uint64_t>(seconds / kHeadlessDelta + 0.5f);
    }
    dr::World& world = dr::World::Get();
    for (std::uint64_t i = 0; i < maxFrames; ++i) {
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

    if (o.headless) return RunHeadless(o);
    std::fprintf(stderr,
                 "deeprun: the windowed game is not available in this build; "
                 "use --headless\n");
    return 1;
}
