// Memory across restarts: the real game headless, the pilot starting runs from the start
// screen, each run cut short by a restart through the empty scene as the pause screen's
// restart does. Prints resident memory, live objects and pooled objects every 50 restarts:
// after the first ones warm the caches, all three must stay flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameBench.hpp"
#include "core/PoolManager.hpp"
#include "game/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "scene/GameSetup.hpp"

namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr int kRestarts = 500;
constexpr int kPlayFrames = 90;      // a moment of play before each restart
constexpr int kMaxWaitFrames = 600;  // for the start screen and the start of the next run

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

std::size_t PooledObjects() {
    if (!GameManager::HasInstance()) return 0;
    PoolManager* pools = GameManager::instance().poolManager();
    if (!pools) return 0;
    std::size_t n = 0;
    for (const auto& pool : pools->poolContainers)
        if (pool) n += pool->Stores().size();
    return n;
}

// Frames until a run is under way; false when none starts in time.
bool PlayUntilRunning(dr::World& world, int& menus) {
    bool sawMenu = false;
    for (int i = 0; i < kMaxWaitFrames; ++i) {
        world.Frame(kDelta);
        if (!sawMenu && GameManager::HasInstance() &&
            GameManager::instance().State() == GameState::Menu) {
            sawMenu = true;
            ++menus;
        }
        if (GameManager::HasInstance() && GameManager::instance().State() == GameState::Playing)
            return true;
    }
    return false;
}

void BM_RestartMemory(benchmark::State& state) {
    for (auto _ : state) {
        game_bench::StartRun("deeprun-bench-restarts", 11);
        dr::World& world = dr::World::Get();

        double firstRss = 0, lastRss = 0;
        std::size_t firstObjects = 0, lastObjects = 0;
        int restarts = 0;
        int menus = 0;  // each restart ends on the start screen before the pilot presses on
        std::printf("%8s %10s %12s %8s\n", "restarts", "rss MiB", "live objects", "pooled");
        while (restarts < kRestarts) {
            if (!PlayUntilRunning(world, menus)) {
                std::printf("no run started after restart %d\n", restarts);
                state.SkipWithError("the pilot did not start a run");
                break;
            }
            for (int i = 0; i < kPlayFrames; ++i)
                world.Frame(kDelta);
            if (GameManager::HasInstance()) GameManager::instance().GameRestart();
            ++restarts;
            if (restarts % 50 == 0) {
                PlayUntilRunning(world, menus);
                lastRss = ResidentMiB();
                lastObjects = dr::World::Get().ObjectCount();
                if (restarts == 50) {
                    firstRss = lastRss;
                    firstObjects = lastObjects;
                }
                std::printf("%8d %10.1f %12zu %8zu\n", restarts, lastRss, lastObjects,
                            PooledObjects());
            }
        }
        std::printf("%d restarts, %d returns to the start screen, %llu frames\n", restarts, menus,
                    static_cast<unsigned long long>(dr::Time::frameCount()));
        state.counters["rss_growth_MiB_50_to_500"] = lastRss - firstRss;
        state.counters["object_growth_50_to_500"] =
            static_cast<double>(lastObjects) - static_cast<double>(firstObjects);
    }
}
BENCHMARK(BM_RestartMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return game_bench::Main(argc, argv);
}
