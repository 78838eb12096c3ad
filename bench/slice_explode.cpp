// Sprite slicing figures: cutting a sprite into pieces (3 cuts as a bomb, 10 as the hull), and
// frames with the hull's pieces falling, which must not allocate.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/services/Random.hpp"
#include "platform/slicing/SpriteSlicer.hpp"

namespace {

// Measures slicing in two ways: the cost of ExplodeSprite itself, and the cost of world frames
// while the pieces it made are alive. Both start from the same plain hull, a fresh object and
// sprite on each call over one static texture, so only the first call pays for the texture. Each
// benchmark resets the world at both ends and seeds the random generator, which keeps its cuts
// repeatable.
dr::SpritePtr HullSprite() {
    static const std::shared_ptr<dr::Texture> texture =
        dr::Texture::Solid("hull", 256, 128, dr::Color::White());
    auto sprite = std::make_shared<dr::Sprite>();
    sprite->texture = texture;
    sprite->rect = {0.f, 0.f, 256.f, 128.f};
    sprite->pixelsPerUnit = 100.f;
    return sprite;
}

dr::GameObject* Hull() {
    dr::GameObject* go = dr::GameObject::Create("Hull");
    go->AddComponent<dr::SpriteRenderer>(HullSprite());
    return go;
}

void BM_Explode(benchmark::State& state) {
    dr::World::Get().Reset();
    dr::Random::Seed(1);
    const int cuts = static_cast<int>(state.range(0));
    std::vector<dr::SpriteSliceResult> results;
    std::size_t pieces = 0;
    for (auto _ : state) {
        dr::GameObject* hull = Hull();
        results.clear();
        dr::SpriteSlicer::ExplodeSprite(*hull, cuts, 8.f, false, results);
        // Clean-up is untimed but needed in every iteration: without it the world would grow by a
        // hull and its pieces each time, and later iterations would run in a fuller world.
        // Creating the hull stays inside the timing.
        state.PauseTiming();
        for (const auto& r : results) {
            pieces += r.childObjects.size();
            for (const auto& piece : r.childObjects)
                dr::DestroyImmediate(piece.Get());
        }
        dr::DestroyImmediate(hull);
        state.ResumeTiming();
    }
    // kAvgIterations divides the total by the iterations: 60 pieces over 5 iterations are reported
    // as 12.
    state.counters["pieces"] =
        benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
    dr::World::Get().Reset();
}
BENCHMARK(BM_Explode)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_FrameWithFallingPieces(benchmark::State& state) {
    dr::World::Get().Reset();
    dr::Random::Seed(2);
    std::vector<dr::SpriteSliceResult> results;
    for (int i = 0; i < 3; ++i) {
        dr::GameObject* hull = Hull();
        // The hull is 2.56 units wide at 100 pixels per unit, so steps of 3 keep the three from
        // overlapping at the start.
        hull->transform().position({static_cast<float>(i) * 3.f, 0.f, 0.f});
        dr::SpriteSlicer::ExplodeSprite(*hull, 10, 8.f, false, results);
    }
    std::size_t pieces = 0;
    for (const auto& r : results)
        pieces += r.childObjects.size();
    // Ten frames of warm-up, so that allocations made once after the slicing are not counted
    // against the steady frames.
    for (int i = 0; i < 10; ++i)
        dr::World::Get().Frame(1.f / 60.f);
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        dr::World::Get().Frame(1.f / 60.f);
        ++frames;
    }
    // Taken before the counters are filled, since adding their entries allocates too.
    const long long allocations = g_allocations.load() - before;
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    dr::World::Get().Reset();
}
BENCHMARK(BM_FrameWithFallingPieces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
