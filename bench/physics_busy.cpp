// The physics layer on the game's busiest scene (the one bench_busy_run measures), from the same
// steps: a whole physics step against Box2D's own b2World::Step inside it, and against a plain
// Box2D world holding the same bodies (RawMirror.hpp) taking the same step. The step is timed by
// a stand-in system in its place in the world; Box2D times its own Step (b2Profile).
//
// `ratio` is the layer's total over Box2D's part inside it. That part shrinks with every pair
// the layer finds outside Box2D, so it is not what the layer saves or costs; `raw_ratio`, the
// layer's step over the plain world's, is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "AllocationCounter.hpp"
#include "BusyScene.hpp"
#include "GameBench.hpp"
#include "RawMirror.hpp"
#include "game/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsSystem.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDelta = 1.f / 60.f;

// Runs the physics step where the world would, timing it; Box2D's part is read after each step.
class TimedPhysics final : public dr::WorldSystem {
  public:
    std::vector<double> stepUs, box2dUs, rawUs;
    long long rawAllocations = 0;  // the plain world's, left out of the layer's count
    bool recording = false;
    std::unique_ptr<raw_mirror::RawMirror> raw;

    int Order() const override { return dr::PhysicsSystem::Get().Order(); }
    void Reset() override { dr::PhysicsSystem::Get().Reset(); }
    void FixedStep(float dt) override {
        dr::PhysicsSystem& physics = dr::PhysicsSystem::Get();
        const auto t0 = Clock::now();
        physics.FixedStep(dt);
        const auto t1 = Clock::now();
        if (!recording) return;
        stepUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        box2dUs.push_back(1e3 * static_cast<double>(physics.world().GetProfile().step));
        const long long before = g_allocations.load();
        raw->Copy(physics.world());
        const auto r0 = Clock::now();
        raw->Step(dt);
        const auto r1 = Clock::now();
        rawUs.push_back(std::chrono::duration<double, std::micro>(r1 - r0).count());
        rawAllocations += g_allocations.load() - before;
    }
};

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_PhysicsBusyStep(benchmark::State& state) {
    game_bench::StartRun("deeprun-bench-physics-busy", 5);
    dr::World& world = dr::World::Get();
    static TimedPhysics timed;
    world.RemoveSystem(&dr::PhysicsSystem::Get());
    world.AddSystem(&timed);
    // As bench_busy_run: twenty seconds of busy play warm the pools.
    for (int i = 0; i < 20 * 60; ++i) {
        if (GameManager::HasInstance()) busy_scene::KeepBusy(GameManager::instance());
        world.Frame(kDelta);
    }
    timed.stepUs.clear();
    timed.box2dUs.clear();
    timed.rawUs.clear();
    timed.stepUs.reserve(1 << 16);
    timed.box2dUs.reserve(1 << 16);
    timed.rawUs.reserve(1 << 16);
    timed.raw = std::make_unique<raw_mirror::RawMirror>();
    timed.rawAllocations = 0;
    timed.recording = true;
    long long allocs = 0;
    for (auto _ : state) {
        busy_scene::KeepBusy(GameManager::instance());
        const long long before = g_allocations.load();
        const auto t0 = Clock::now();
        world.Frame(kDelta);
        const auto t1 = Clock::now();
        allocs += g_allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    timed.recording = false;
    world.RemoveSystem(&timed);
    world.AddSystem(&dr::PhysicsSystem::Get());
    allocs -= timed.rawAllocations;
    const double layer = Mean(timed.stepUs), box2d = Mean(timed.box2dUs);
    const double raw = Mean(timed.rawUs);
    state.counters["steps"] = static_cast<double>(timed.stepUs.size());
    state.counters["step_us"] = layer;
    state.counters["b2Step_us"] = box2d;
    state.counters["step_median_us"] = Median(timed.stepUs);
    state.counters["b2Step_median_us"] = Median(timed.box2dUs);
    state.counters["ratio"] = box2d > 0 ? layer / box2d : 0;
    state.counters["raw_us"] = raw;
    state.counters["raw_median_us"] = Median(timed.rawUs);
    state.counters["raw_ratio"] = raw > 0 ? layer / raw : 0;
    state.counters["raw_touching"] = static_cast<double>(timed.raw->touching());
    state.counters["raw_bodies"] = static_cast<double>(timed.raw->bodies());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["touching"] = static_cast<double>(dr::PhysicsSystem::Get().TouchingPairs());
    state.counters["colliders"] = static_cast<double>(dr::PhysicsSystem::Get().ColliderCount());
}
BENCHMARK(BM_PhysicsBusyStep)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    return game_bench::Main(argc, argv);
}
