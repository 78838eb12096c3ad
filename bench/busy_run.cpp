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

using Clock = std::chrono::steady_clock;
constexpr float kDelta = 1.f / 60.f;
constexpr int kSharks = 8;
constexpr int kProjectiles = 30;
// The pilot's own shots fly on top of those: one per fire interval (0.12 s at the fastest
// submarine) for the second or so a shot needs to leave the view.
constexpr int kPilotShots = 10;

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

int ActiveIn(PoolManager& pools, std::string_view id) {
    int n = 0;
    for (const auto& pool : pools.poolContainers) {
        if (!pool || pool->Id() != id) continue;
        for (const auto& item : pool->Stores())
            if (item && item->gameObject().activeSelf()) ++n;
    }
    return n;
}

// The most coins one level block carries. With the magnet always on, the pilot can collect a
// whole block's coins within the two seconds that each collect effect lives, and one block
// more is coming into view.
int CoinFXPeak(const PoolManager& pools) {
    std::vector<Coin*> coins;
    std::size_t most = 0;
    for (const auto& pool : pools.poolContainers) {
        if (!pool || pool->Stores().empty() || !pool->Stores().front()) continue;
        coins.clear();
        pool->Stores().front()->gameObject().GetComponentsInChildren(coins, true);
        most = std::max(most, coins.size());
    }
    return static_cast<int>(2 * most);
}

// Grows the pool to `count` copies and takes all of its free copies at once before putting them
// back, so the pool and the timed routines its copies start when enabled have met the peak
// that the measurement then sees.
void WarmPool(PoolContainer& pool, int count) {
    if (pool.Stores().size() >= static_cast<std::size_t>(count)) return;
    pool.Reserve(count);
    std::vector<PoolObject*> taken;
    for (const auto& item : pool.Stores()) {
        if (item && !item->gameObject().activeSelf()) taken.push_back(item.Get());
    }
    for (PoolObject* item : taken)
        item->gameObject().SetActive(true);
    for (PoolObject* item : taken)
        item->Despawn();
}

// Timed routines take their frames from free lists that, like pools, grow only when more
// routines of one size run at once than ever before; sharks hit by many shots start many.
// Room for a few dozen of every size is made before the measurement.
void WarmRoutineFrames() {
    constexpr std::size_t kGranule = 64, kSizes = 32, kEach = 64;
    static void* blocks[kSizes][kEach];
    for (std::size_t c = 0; c < kSizes; ++c)
        for (std::size_t i = 0; i < kEach; ++i)
            blocks[c][i] = dr::FrameAllocator::Allocate((c + 1) * kGranule);
    for (std::size_t c = 0; c < kSizes; ++c)
        for (std::size_t i = 0; i < kEach; ++i)
            dr::FrameAllocator::Free(blocks[c][i], (c + 1) * kGranule);
}

// The sound record makes its entry for a clip on the clip's first play; every clip but the
// music is played once, silently, before the measurement.
void WarmSoundRecord() {
    for (std::string_view name : kGameClipNames) {
        if (name != "bgm") SoundManager::instance().PlayOneShot(name, 0.f);
    }
}

// Tops the scene up to the busy figures through the game's own pools, outside the timing.
void KeepBusy(GameManager& gm) {
    PoolManager* pools = gm.poolManager();
    Player* player = gm.Player();
    if (!pools || !player || player->IsDead()) return;
    const glm::vec3 at = player->transform().position();
    int sharks = 0;
    for (const char* id : CombatTemplates::Sharks)
        sharks += ActiveIn(*pools, id);
    for (int i = sharks; i < kSharks; ++i) {
        const char* id = CombatTemplates::Sharks[static_cast<std::size_t>(i) % 2];
        if (dr::GameObject* go = pools->Spawn(id)) {
            go->transform().position(at + glm::vec3(12.f + 1.5f * static_cast<float>(i),
                                                    -3.f + 0.8f * static_cast<float>(i), 0.f));
        }
    }
    static const std::string bullet = Player::BulletPoolId;
    // The game's pool of 20 covers the pilot alone; the load added here would make it grow to
    // a new peak now and then, so it is warmed to the level measured.
    if (PoolContainer* pool = pools->Find(bullet)) WarmPool(*pool, kProjectiles + kPilotShots);
    GlobalValue::Bullet(1000);
    static const std::string coinFX = GlobalResource::CoinFXPoolId;
    if (PoolContainer* pool = pools->Find(coinFX)) WarmPool(*pool, CoinFXPeak(*pools));
    const TBProjectile* row = TBManager::instance().GetProjectile(Projectile::BulletId);
    for (int i = ActiveIn(*pools, bullet); row && i < kProjectiles; ++i) {
        dr::GameObject* go = pools->Spawn(bullet);
        if (!go) break;
        go->transform().position(at + glm::vec3(1.f, 0.3f * static_cast<float>(i % 10) - 1.5f, 0));
        if (auto* shot = go->GetComponent<Rocket>()) {
            shot->speed = static_cast<float>(row->speed) * 0.25f;
            shot->damage = row->damage;
        }
    }
    if (player->Magnet && !player->Magnet->gameObject().activeSelf()) player->UseMagnet();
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
