// Engine core figures: a frame of 200 objects with 3 components each, pool spawn + despawn and
// a steady frame of pooled spawning (allocations counted), and headless start to the first
// frame of an empty scene.
#include <benchmark/benchmark.h>

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>
#define DEEPRUN_PROCESS_BENCH 1
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.hpp"
#include "core/PoolManager.hpp"
#include "core/RecycleAfterTime.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Random.hpp"
#include "platform/services/Resources.hpp"

namespace {

class Mover : public dr::Behaviour {
  public:
    void Update() override { transform().localPosition(transform().localPosition() + step); }
    glm::vec3 step{0.001f, 0.f, 0.f};
};

class Follower : public dr::Behaviour {
  public:
    void LateUpdate() override { x = transform().localPosition().x; }
    float x = 0;
};

class Ticker : public dr::Behaviour {
  public:
    void Start() override { StartCoroutine(Tick()); }
    dr::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await dr::NextFrame{};
        }
    }
    long ticks = 0;
};

// Ten frames to warm the pools and caches, then the timed frames with their allocations.
void TimeWarmFrames(benchmark::State& state) {
    for (int i = 0; i < 10; ++i)
        dr::World::Get().Frame(1.f / 60);
    const long long before = g_allocations.load();
    for (auto _ : state)
        dr::World::Get().Frame(1.f / 60);
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) /
                                         static_cast<double>(state.iterations());
}

void BM_Frame200Objects(benchmark::State& state) {
    dr::World::Get().Reset();
    const dr::Template t{"Thing", [](dr::GameObject& go) {
                             go.AddComponent<Mover>();
                             go.AddComponent<Follower>();
                             go.AddComponent<Ticker>();
                         }};
    for (int i = 0; i < 200; ++i)
        dr::Instantiate(t);
    TimeWarmFrames(state);
    dr::World::Get().Reset();
}
BENCHMARK(BM_Frame200Objects)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PoolSpawnDespawn(benchmark::State& state) {
    dr::World::Get().Reset();
    auto* host = dr::GameObject::Create("GameManager");
    auto* pools = host->AddComponent<PoolManager>();
    const dr::Template bullet{"Bullet", [](dr::GameObject& go) { go.AddComponent<Mover>(); }};
    pools->Create("bullet", bullet, &host->transform(), 20);
    const std::string id = "bullet";
    for (int i = 0; i < 10; ++i)
        pools->Spawn(id)->GetComponent<PoolObject>()->Despawn();
    dr::World::Get().Frame(1.f / 60);
    const long long before = g_allocations.load();
    PoolContainer* pool = pools->Find(id);
    long long allocs = 0;
    long ops = 0;
    for (auto _ : state) {
        dr::GameObject* go = pool->Spawn();
        // Pooled objects keep their marker at hand; looking it up is not part of the pool's cost.
        benchmark::DoNotOptimize(go);
        pool->Stores().front()->Despawn();
        if (++ops % 1024 == 0) {
            // A game frames between spawns; the frame's own work is not timed or counted here.
            state.PauseTiming();
            const long long frameStart = g_allocations.load();
            dr::World::Get().Frame(1.f / 60);
            allocs -= g_allocations.load() - frameStart;
            state.ResumeTiming();
        }
    }
    allocs += g_allocations.load() - before;
    state.counters["allocs_per_op"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    dr::World::Get().Reset();
}
BENCHMARK(BM_PoolSpawnDespawn)->Repetitions(5)->ReportAggregatesOnly(true);

// Game code spawning from a pool and returning copies every frame, as a running game does.
class Shooter : public dr::Behaviour {
  public:
    void Update() override {
        for (int i = 0; i < kPerFrame; ++i) {
            if (PoolObject* old = shots[i].Get()) old->Despawn();
            dr::GameObject* go = pool->Spawn();
            go->transform().position({static_cast<float>(i), 0.f, 0.f});
            shots[i] = go->GetComponent<PoolObject>();
        }
    }
    static constexpr int kPerFrame = 8;
    PoolContainer* pool = nullptr;
    dr::Ref<PoolObject> shots[kPerFrame];
};

void BM_PoolSteadyFrame(benchmark::State& state) {
    dr::World::Get().Reset();
    auto* host = dr::GameObject::Create("GameManager");
    auto* pools = host->AddComponent<PoolManager>();
    const dr::Template bullet{"Bullet", [](dr::GameObject& go) {
                                  go.AddComponent<Mover>();
                                  go.AddComponent<RecycleAfterTime>();
                              }};
    auto* shooter = host->AddComponent<Shooter>();
    shooter->pool = pools->Create("bullet", bullet, &host->transform(), 2 * Shooter::kPerFrame);
    TimeWarmFrames(state);
    dr::World::Get().Reset();
}
BENCHMARK(BM_PoolSteadyFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// The engine's share of a start: an empty scene registered, loaded and run for a frame.
void BM_EmptySceneFirstFrameInProcess(benchmark::State& state) {
    for (auto _ : state) {
        dr::World::Get().Reset();
        dr::SceneManager::Register("Empty", [] {});
        dr::SceneManager::LoadScene("Empty");
        dr::World::Get().Frame(1.f / 60);
    }
}
BENCHMARK(BM_EmptySceneFirstFrameInProcess)->Unit(benchmark::kMicrosecond);

constexpr const char* kChildFlag = "--first-frame-child";
std::string g_self;

// What a headless start does before its first frame, in a fresh process: data and assets
// folders, the random seed, the scene, one frame.
int FirstFrameChild(const char* dataDir) {
    dr::Files::SetDataFolder(dataDir);
    if (!dr::Files::EnsureDataFolder()) return 3;
    if (!dr::Resources::Available()) return 4;
    dr::Random::Seed(1);
    dr::SceneManager::Register("Empty", [] {});
    dr::SceneManager::LoadScene("Empty");
    dr::World::Get().Frame(1.f / 60);
    return 0;
}

#ifdef DEEPRUN_PROCESS_BENCH
// Wall time from launching a new process to its exit after the first frame (an upper bound
// of start to first frame: it includes loading the program and its libraries).
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / "deeprun-bench-start").string();
    std::string flag = kChildFlag;
    std::vector<char*> argv = {g_self.data(), flag.data(), const_cast<char*>(dataDir.c_str()),
                               nullptr};
    int failures = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, g_self.c_str(), nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failures;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["failures"] = failures;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == kChildFlag) return FirstFrameChild(argv[2]);
#ifdef DEEPRUN_PROCESS_BENCH
    g_self = std::filesystem::canonical("/proc/self/exe").string();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
