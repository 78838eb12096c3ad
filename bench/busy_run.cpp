// The real game scene headless under load: the autopilot flies, 8+ sharks swim in, 30+
// projectiles are in flight and the magnet is on. Figures: game logic + physics per frame
// (median), heap allocations per frame once the pools are warm, and the speed-up over real
// time of a 10-minute autoplay run.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.hpp"
#include "BusyScene.hpp"
#include "GameBench.hpp"
#include "app/Report.hpp"
#include "audio/SoundManager.hpp"
#include "audio/SoundSceneData.hpp"
#include "combat/Coin.hpp"
#include "combat/Magnet.hpp"
#include "combat/Player.hpp"
#include "combat/Rocket.hpp"
#include "core/GlobalResource.hpp"
#include "core/PoolManager.hpp"
#include "game/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FrameAllocator.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "profile/GlobalValue.hpp"
#include "profile/Projectile.hpp"
#include "scene/GameSetup.hpp"
#include "scene/templates/Templates.hpp"
#include "tables/TBManager.hpp"

namespace {

using namespace busy_scene;
using Clock = std::chrono::steady_clock;
constexpr float kDelta = 1.f / 60.f;
// Call stacks of allocations made while tracing, kept in fixed storage (tracing must not
// allocate itself).
constexpr int kTraceDepth = 10;
constexpr int kTraceMax = 400;
void* g_traces[kTraceMax][kTraceDepth];
int g_traceDepths[kTraceMax];
int g_traceCount = 0;
bool g_inTrace = false;

void RecordAllocation() {
    if (g_inTrace || g_traceCount >= kTraceMax) return;
    g_inTrace = true;
    g_traceDepths[g_traceCount] = backtrace(g_traces[g_traceCount], kTraceDepth);
    ++g_traceCount;
    g_inTrace = false;
}

// Names a code address through addr2line (after the measurement).
std::string NameOf(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return "?";
    const auto offset = reinterpret_cast<char*>(address) - static_cast<char*>(info.dli_fbase) - 1;
    char command[512];
    std::snprintf(command, sizeof command, "addr2line -f -C -s -e '%s' 0x%tx 2>/dev/null",
                  info.dli_fname, offset);
    std::string out;
    if (FILE* pipe = popen(command, "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string l = line;
            if (!l.empty() && l.back() == '\n') l.pop_back();
            out += out.empty() ? l : " @ " + l;
        }
        pclose(pipe);
    }
    return out.empty() ? "?" : out;
}

// Each allocation by its first three frames of our own code (library frames skipped), counted.
void PrintAllocationSites() {
    std::printf("allocating call sites (%d allocations traced):\n", g_traceCount);
    std::string sites[kTraceMax];
    int counts[kTraceMax] = {};
    int distinct = 0;
    for (int i = 0; i < g_traceCount; ++i) {
        std::string site;
        int kept = 0;
        for (int d = 2; d < g_traceDepths[i] && kept < 3; ++d) {
            std::string name = NameOf(g_traces[i][d]);
            if (name.rfind("std::", 0) == 0 || name.rfind("nlohmann::", 0) == 0 ||
                name.rfind("operator new", 0) == 0)
                continue;
            if (const auto paren = name.find('('); paren != std::string::npos) {
                const auto at = name.find(" @ ");
                name = name.substr(0, paren) + (at != std::string::npos ? name.substr(at) : "");
            }
            site += (kept ? " <- " : "") + name;
            ++kept;
        }
        int k = 0;
        while (k < distinct && sites[k] != site)
            ++k;
        if (k == distinct) sites[distinct++] = site;
        ++counts[k];
    }
    for (int k = 0; k < distinct; ++k)
        std::printf("  %3dx %s\n", counts[k], sites[k].c_str());
}

void StartRun(const char* folder) {
    game_bench::StartRun(folder, 5);
}

void PrintPools(GameManager& gm) {
    std::printf("live objects: %zu\n", dr::World::Get().ObjectCount());
    if (PoolManager* pools = gm.poolManager()) {
        std::printf("pools:");
        for (const auto& pool : pools->poolContainers) {
            if (!pool) continue;
            int active = 0;
            for (const auto& item : pool->Stores())
                if (item && item->gameObject().activeSelf()) ++active;
            std::printf(" %s=%zu(%d active)", pool->Id().c_str(), pool->Stores().size(), active);
        }
        std::printf("\n");
    }
}

void BM_BusyFrame(benchmark::State& state) {
    StartRun("deeprun-bench-busy");
    dr::World& world = dr::World::Get();
    // The pilot starts the run; twenty seconds of busy play warm the pools (a longer warm-up
    // reaches the next stage and measures another scene).
    for (int i = 0; i < 20 * 60; ++i) {
        if (GameManager::HasInstance()) KeepBusy(GameManager::instance());
        world.Frame(kDelta);
    }
    WarmRoutineFrames();
    WarmSoundRecord();
    long long allocs = 0;
    long long frames = 0;
    for (auto _ : state) {
        GameManager& gm = GameManager::instance();
        KeepBusy(gm);
        const long long before = g_allocations.load();
        const auto t0 = Clock::now();
        world.Frame(kDelta);
        const auto t1 = Clock::now();
        allocs += g_allocations.load() - before;
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
    if (allocs > 0 && g_traceCount == 0) {
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder before tracing
        g_onAllocation = RecordAllocation;
        for (int i = 0; i < 3000 && g_traceCount < kTraceMax; ++i) {
            g_inTrace = true;  // the top-up is not the frame
            KeepBusy(GameManager::instance());
            g_inTrace = false;
            world.Frame(kDelta);
        }
        g_onAllocation = nullptr;
        PrintAllocationSites();
    }
    if (GameManager::HasInstance()) {
        GameManager& gm = GameManager::instance();
        std::printf(
            "\nbusy scene: %d sharks, %d bullets active\n",
            [&] {
                int n = 0;
                for (const char* id : CombatTemplates::Sharks)
                    n += ActiveIn(*gm.poolManager(), id);
                return n;
            }(),
            ActiveIn(*gm.poolManager(), Player::BulletPoolId));
        PrintPools(gm);
    }
}
BENCHMARK(BM_BusyFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The whole game headless for ten minutes of game time under the autopilot, from the scene
// load on (as the program's own wall figure).
void BM_TenMinuteAutoplay(benchmark::State& state) {
    double wall = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        StartRun("deeprun-bench-ten");
        dr::World& world = dr::World::Get();
        for (int i = 0; i < 600 * 60; ++i)
            world.Frame(kDelta);
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(wall);
    }
    state.counters["speedup_over_real_time"] = 600.0 / wall;
    RunFigures figures;
    figures.frames = dr::Time::frameCount();
    figures.gameTime = dr::Time::TimeExact();
    figures.wallSeconds = wall;
    const auto report = BuildReport(figures);
    std::printf("\n10-minute autoplay: %.3f s wall, %.0fx real time (distance %s, state %s)\n",
                wall, 600.0 / wall,
                report.value("distance", nlohmann::ordered_json()).dump().c_str(),
                report.value("state", nlohmann::ordered_json()).dump().c_str());
    if (GameManager::HasInstance()) PrintPools(GameManager::instance());
}
BENCHMARK(BM_TenMinuteAutoplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return game_bench::Main(argc, argv);
}
