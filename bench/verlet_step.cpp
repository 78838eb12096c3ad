// Cost of one rope step, and proof that a warm rope steps without touching the heap.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AllocationCounter.hpp"
#include "combat/verlet/VerletComposite.hpp"

namespace {

// Hangs a chain straight down from the origin, 0.25 units per particle, so 6 particles end at y =
// -1.5. The pin is added last, and both callers rely on that order to find it.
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
    // The unchecked cast holds only while the pin is the last constraint in the list.
    auto& pin = static_cast<PinConstraint&>(*rope.constraints.back());
    // This step runs before the counter is read, so whatever it allocates stays out of the figure.
    rope.ForceUpdate(0.02f);  // warm
    const long long before = g_allocations.load();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        pin.pos.x = x;
        rope.ForceUpdate(0.02f);
        benchmark::DoNotOptimize(rope.particles.back()->pos);
    }
    // A total over the whole timed loop, not a figure per iteration.
    const long long allocations = g_allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["constraints"] = static_cast<double>(rope.constraints.size());
}
BENCHMARK(BM_VerletStep)->Arg(6)->Arg(32)->Arg(128);

}  // namespace

// The fixed check comes before argument parsing, so its line is printed even when an unrecognized
// argument ends the program with 1.
int main(int argc, char** argv) {
    {
        VerletComposite rope = MakeRope(6);
        auto& pin = static_cast<PinConstraint&>(*rope.constraints.back());
        rope.ForceUpdate(0.02f);
        const long long before = g_allocations.load();
        constexpr int Steps = 10000;
        for (int i = 0; i < Steps; ++i) {
            pin.pos.x = 0.001f * static_cast<float>(i);
            rope.ForceUpdate(0.02f);
        }
        std::printf("verlet_step: %lld heap allocations in %d steps of a 6-particle chain\n",
                    g_allocations.load() - before, Steps);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
