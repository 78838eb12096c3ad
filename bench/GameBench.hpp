#pragma once
// The real game headless under the autopilot, for the benchmarks that run whole runs: the
// program's set-up, a fresh profile per run, and main().
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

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

// The profile folders this process made, removed when it ends.
inline std::vector<std::filesystem::path>& Folders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

// Each run starts from a fresh profile in its own folder, as a first launch does. The folder is
// this process's, so benchmarks run side by side do not clear each other's profiles.
inline void StartRun(const char* folder, unsigned seed) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string(folder) + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (std::find(Folders().begin(), Folders().end(), dir) == Folders().end()) {
        Folders().push_back(dir);
    }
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
    for (const auto& dir : Folders()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    return 0;
}

}  // namespace game_bench
