// Engine core figures: a frame of 200 objects with 3 components each, pool spawn + despawn,
// and headless start to the first frame of an empty scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "AllocationCounter.hpp"
#include "core/PoolManager.hpp"
#include "platform/core/Engine.hpp"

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

void BM_Frame200Objects(benchmark::State& state) {
    dr::World::Get().Reset();
    const dr::Template t{"Thing", [](dr::GameObject& go) {
                             go.AddComponent<Mover>();
                             go.AddComponent<Follower>();
                             go.AddComponent<Ticker>();
                         }};
    for (int i = 0; i < 200; ++i)
        dr::Instantiate(t);
    for (int i = 0; i < 10; ++i)
        dr::World::Get().Frame(1.f / 60);
    const long long before = g_allocations.load();
    for (auto _ : state)
        dr::World::Get().Frame(1.f / 60);
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) /
                                         static_cast<double>(state.iterations());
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
    const long long before = g_allocations.load();
    PoolContainer* pool = pools->Find(id);
    for (auto _ : state) {
        dr::GameObject* go = pool->Spawn();
        // Pooled objects keep their marker at hand; looking it up is not part of the pool's cost.
        benchmark::DoNotOptimize(go);
        pool->Stores().front()->Despawn();
    }
    state.counters["allocs_per_op"] = static_cast<double>(g_allocations.load() - before) /
                                      static_cast<double>(state.iterations());
    dr::World::Get().Reset();
}
BENCHMARK(BM_PoolSpawnDespawn)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        dr::World::Get().Reset();
        dr::SceneManager::Register("Empty", [] {});
        dr::SceneManager::LoadScene("Empty");
        dr::World::Get().Frame(1.f / 60);
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
