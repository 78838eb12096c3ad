// Frames drawn by the offscreen software renderer. The light one at 1280 x 720: the backdrop,
// about 100 sprites of the run (many moving), two particle effects and a HUD with texts. The
// game's own busiest frame at 1280 x 720 and 1920 x 1080: the busy-run scene (8+ sharks, 30+
// projectiles, the magnet on) with its backdrop, level blocks and HUD.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "BusyScene.hpp"
#include "GameBench.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawStats.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/OffscreenTarget.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

// Times world frames drawn into an offscreen target, for one scene built with or without a
// backdrop. Both benchmarks call RenderFrame, which empties the world, lets BuildScene fill it,
// runs warm-up frames and then times Frame alone. The world, screen size, random generator and
// render system are shared by the whole process, so each run sets them up again, and at its end it
// switches offscreen drawing off and empties the world.
constexpr int kSprites = 100;

// Drifts left and wraps around, as the run's objects pass the camera.
class Drift : public dr::Behaviour {
  public:
    void Update() override {
        glm::vec3 p = transform().position();
        p.x -= speed * dr::Time::deltaTime();
        // Adding the full width of 20 instead of setting x to 10 keeps the overshoot: -10.03
        // becomes 9.97. One wrap is enough, since at the top speed of 3 a 1/60 s frame moves only
        // 0.05.
        if (p.x < -10.f) p.x += 20.f;
        transform().position(p);
    }
    float speed = 1.f;
};

// At 60 particles a second, each living 2 s at most, about 120 are alive at once, so the cap of
// 200 does not cut the load. The returned pointer lets the caller change the system further, and
// goes stale once the world is reset.
dr::ParticleSystem* Effect(glm::vec3 at, float rate) {
    auto* go = dr::GameObject::Create("Effect");
    go->transform().position(at);
    auto* ps = go->AddComponent<dr::ParticleSystem>();
    ps->rateOverTime = rate;
    ps->startLifetime = {1.f, 2.f};
    ps->startSpeed = {1.f, 3.f};
    ps->startSize = {0.1f, 0.4f};
    ps->maxParticles = 200;
    ps->coneAngle = 40.f;
    return ps;
}

void BuildScene(bool backdrop) {
    auto* cam = dr::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().position({0.f, 0.f, -10.f});
    cam->AddComponent<dr::Camera>()->backgroundColor = {0.05f, 0.2f, 0.35f, 1.f};

    if (backdrop) {
        auto* water = dr::GameObject::Create("Water");
        water->transform().localScale({2.f, 2.f, 1.f});
        auto* back =
            water->AddComponent<dr::SpriteRenderer>(dr::Sprites::Load("sprites/scenery/bg_water"));
        // Far below the orders 0 to 6 given to the sprites, so the backdrop stays behind them.
        back->sortingOrder = -100;
    }

    const std::vector<std::string> names = {
        "sprites/run/coin_0",      "sprites/run/coin_1",        "sprites/run/bubble",
        "sprites/run/shark_big_0", "sprites/run/shark_small_0", "sprites/run/mine_floating",
        "sprites/run/bullet",      "sprites/run/rocket",        "sprites/run/powerup_shield",
        "sprites/scenery/kelp_0"};
    std::vector<dr::SpritePtr> sprites;
    for (const std::string& n : names)
        sprites.push_back(dr::Sprites::Load(n));
    // A fixed seed, set after the optional backdrop, gives both benchmarks and every repetition
    // the same positions and speeds. Adding or reordering a Range call below changes the scene and
    // makes older figures incomparable.
    dr::Random::Seed(3);
    for (int i = 0; i < kSprites; ++i) {
        auto* go = dr::GameObject::Create("Thing");
        go->transform().position(
            {dr::Random::Range(-9.f, 9.f), dr::Random::Range(-4.5f, 4.5f), 0.f});
        auto* r = go->AddComponent<dr::SpriteRenderer>(
            sprites[static_cast<std::size_t>(i) % sprites.size()]);
        // The three remainders mix pictures, layers and flips. Sprite 12 shows picture 2 in layer
        // 5, is flipped and drifts; sprite 22 shows the same picture in layer 1, not flipped.
        r->sortingOrder = i % 7;
        r->flipX = i % 3 == 0;
        if (i % 2 == 0) go->AddComponent<Drift>()->speed = dr::Random::Range(0.5f, 3.f);
    }
    Effect({-4.f, -3.f, 0.f}, 60.f);
    // Index 2 is the bubble, so this depends on the order of the names above.
    Effect({4.f, -3.f, 0.f}, 60.f)->sprite = sprites[2];

    auto* canvas = dr::GameObject::Create("Canvas");
    dr::RectTransform::Of(*canvas);
    canvas->AddComponent<dr::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<dr::Canvas>();
    auto element = [&](glm::vec2 at, glm::vec2 size) {
        auto* go = dr::GameObject::Create("HUD", &canvas->transform());
        auto& rt = dr::RectTransform::Of(*go);
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.anchoredPosition(at);
        rt.sizeDelta(size);
        return go;
    };
    for (int i = 0; i < 4; ++i)
        element({150.f + 250.f * static_cast<float>(i), 120.f}, {180.f, 180.f})
            ->AddComponent<dr::Image>();
    const char* const texts[] = {"1234 m", "Best 5678 m", "x 42", "Shield", "Gun", "Rocket"};
    for (int i = 0; i < 6; ++i) {
        auto* t = element({300.f + 260.f * static_cast<float>(i), 1000.f}, {250.f, 80.f})
                      ->AddComponent<dr::Text>();
        t->text(texts[i]);
        t->fontSize(40.f);
    }
}

void RenderFrame(benchmark::State& state, bool backdrop) {
    dr::World::Get().Reset();
    dr::Screen::SetSize(1280, 720);
    BuildScene(backdrop);
    dr::RenderSystem& render = dr::RenderSystem::Get();
    render.SetOffscreen(true);
    // One simulated second of warm-up lets particles build up and keeps first-use work out of both
    // the timing and the allocation count.
    for (int i = 0; i < 60; ++i)
        dr::World::Get().Frame(1.f / 60.f);
    const long long allocsBefore = g_allocations.load();
    for (auto _ : state)
        dr::World::Get().Frame(1.f / 60.f);
    // Read before the counters below allocate their entries.
    const long long allocs = g_allocations.load() - allocsBefore;
    const double n = static_cast<double>(state.iterations());
    // The null test comes first, as offscreen() may give no target. A 0 here tells the reader that
    // the timings do not stand for real drawing.
    state.counters["offscreen"] = render.offscreen() && render.offscreen()->ok() ? 1 : 0;
    state.counters["drawn"] = static_cast<double>(render.drawnCount());
    long particles = 0;
    for (auto* ps : dr::World::Get().FindObjectsOfType<dr::ParticleSystem>())
        particles += ps->particleCount();
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["fonts"] = dr::Fonts::Available() ? 1 : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    // Only after the counters are read: the reset removes the particle systems they were summed
    // from.
    render.SetOffscreen(false);
    dr::World::Get().Reset();
}
void BM_RenderBusyFrame(benchmark::State& state) {
    RenderFrame(state, true);
}
BENCHMARK(BM_RenderBusyFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same without the full-screen backdrop: what the sprites, particles and HUD cost alone.
void BM_RenderWithoutBackdrop(benchmark::State& state) {
    RenderFrame(state, false);
}
// Keep these settings equal to those of the benchmark above, so that the difference between the
// two is the cost of the backdrop.
BENCHMARK(BM_RenderWithoutBackdrop)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The game's busiest frame, drawn offscreen at the size given. The time is the whole frame (game
// logic and physics, about a tenth of a millisecond in bench_busy_run, and the drawing).
// Counters: screens_blended (pixels written with blending / pixels of the screen), draw_calls
// and allocs_per_frame. DEEPRUN_BENCH_SHOT=FILE writes the last frame drawn as a PNG.
void BM_RenderGameBusyFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    dr::Screen::SetSize(w, h);
    game_bench::StartRun("deeprun-bench-render", 5);
    dr::World& world = dr::World::Get();
    dr::RenderSystem& render = dr::RenderSystem::Get();
    // Twenty seconds of busy play warm the pools (undrawn, as bench_busy_run does), then the last
    // twelve are drawn to warm the rasters and fonts (long enough for the pulsing shield and the
    // coin sparkles to be told apart from sprites of steady sizes).
    for (int i = 0; i < 20 * 60; ++i) {
        if (i == 8 * 60) render.SetOffscreen(true);
        if (GameManager::HasInstance()) busy_scene::KeepBusy(GameManager::instance());
        world.Frame(1.f / 60.f);
    }
    busy_scene::WarmRoutineFrames();
    busy_scene::WarmSoundRecord();
    long long allocs = 0, frames = 0;
    double blended = 0, calls = 0;
    for (auto _ : state) {
        busy_scene::KeepBusy(GameManager::instance());
        const long long before = g_allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        world.Frame(1.f / 60.f);
        const auto t1 = std::chrono::steady_clock::now();
        allocs += g_allocations.load() - before;
        ++frames;
        blended += dr::DrawStats::Current().blendedPixels;
        calls += static_cast<double>(dr::DrawStats::Current().drawCalls);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["offscreen"] = render.offscreen() && render.offscreen()->ok() ? 1 : 0;
    state.counters["screens_blended"] = blended / n / (static_cast<double>(w) * h);
    state.counters["draw_calls"] = calls / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["drawn"] = static_cast<double>(render.drawnCount());
    if (const char* shot = std::getenv("DEEPRUN_BENCH_SHOT"); shot && render.offscreen())
        render.offscreen()->SavePNG(shot);
    render.SetOffscreen(false);
    dr::Screen::ResetToDefault();
}
BENCHMARK(BM_RenderGameBusyFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return game_bench::Main(argc, argv);
}
