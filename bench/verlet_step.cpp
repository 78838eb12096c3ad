// Cost of one rope step, and proof that a warm rope steps without touching the heap.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "combat/verlet/VerletComposite.hpp"

namespace {

std::atomic<std::size_t> g_allocations{0};

void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

VerletComposite MakeRope(int particles) {
    VerletComposite rope;
    rope.Gravity({0.0f, -9.81f, 0.0f});
    rope.AddChain({0.0f, 0.0f, 0.0f}, {0.0f, -0.25f * static_cast<float>(particles), 0.0f},
                  particles, 200.0f);
    rope.AddConstraint<PinConstraint>(rope.particles[0]);
    return rope;
}

void BM_VerletStep(benchmark::State& state) {
    VerletComposite rope = MakeRope(static_cast<int>(state.range(0)));
    auto& pin = static_cast<PinConstraint&>(*rope.constraints.back());
    rope.ForceUpdate(0.02f);  // warm
    const std::size_t before = g_allocations.load();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        pin.pos.x = x;
        rope.ForceUpdate(0.02f);
        benchmark::DoNotOptimize(rope.particles.back()->pos);
    }
    const std::size_t allocations = g_allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["constraints"] = static_cast<double>(rope.constraints.size());
}
BENCHMARK(BM_VerletStep)->Arg(6)->Arg(32)->Arg(128);

}  // namespace

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return CountedAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    {
        VerletComposite rope = MakeRope(6);
        auto& pin = static_cast<PinConstraint&>(*rope.constraints.back());
        rope.ForceUpdate(0.02f);
        const std::size_t before = g_allocations.load();
        constexpr int Steps = 10000;
        for (int i = 0; i < Steps; ++i) {
            pin.pos.x = 0.001f * static_cast<float>(i);
            rope.ForceUpdate(0.02f);
        }
        std::printf("verlet_step: %zu heap allocations in %d steps of a 6-particle chain\n",
                    g_allocations.load() - before, Steps);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
