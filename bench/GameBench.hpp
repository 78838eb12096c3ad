#pragma once
// The real game headless under the autopilot, for the benchmarks that run whole runs: the
// program's set-up, a fresh profile per run, and main().
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "scene/GameSetup.hpp"

namespace game_bench {

inline std::string& FirstScene() {
    static std::string scene;
    return scene;
}

// Each run starts from a fresh profile in its own folder, as a first launch does.
inline void StartRun(const char* folder, unsigned seed) {
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    dr::Files::SetDataFolder(dir.string());
    dr::Files::EnsureDataFolder();
    dr::World::Get().Reset();
    dr::Random::Seed(seed);
    dr::SceneManager::LoadScene(FirstScene());
}

inline int Main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dr::Log::SetEcho(false);
    GameLaunch launch;
    launch.headless = true;
    launch.skipTitle = true;
    launch.autoplay = true;
    FirstScene() = SetupGame(launch);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dr::World::Get().Reset();
    return 0;
}

}  // namespace game_bench
