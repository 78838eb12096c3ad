// A headless UI frame on a 1920 x 1080 canvas of about 60 widgets: pointer events and hit
// testing, layout, and the canvas draw walk with its texts. Headless runs have no pixels to
// fill, so the painter here only asks the font cache for each text's texture: a text is
// rasterised when its content changes, and only then.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UI.hpp"

namespace {

// Draw calls go nowhere; texts go through the font cache as the window's painter does.
class HeadlessPainter final : public dr::Painter {
  public:
    void DrawSprite(const dr::Sprite&, const dr::RectF&, dr::Color, float) override { ++calls; }
    void DrawSpriteFilled(const dr::Sprite&, const dr::RectF&, dr::Color, dr::FillMethod,
                          float) override {
        ++calls;
    }
    void FillRect(const dr::RectF&, dr::Color) override { ++calls; }
    void DrawText(std::string_view utf8, const dr::TextStyle& style, const dr::RectF& box,
                  dr::Color) override {
        ++calls;
        benchmark::DoNotOptimize(dr::Fonts::TextTexture(utf8, style, box.w));
    }
    void PushClip(const dr::RectF&) override {}
    void PopClip() override {}
    long calls = 0;
};

dr::GameObject* Element(const std::string& name, dr::GameObject* parent, glm::vec2 at,
                        glm::vec2 size) {
    dr::GameObject* go = dr::GameObject::Create(name, &parent->transform());
    auto& rt = dr::RectTransform::Of(*go);
    rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt.anchoredPosition(at);
    rt.sizeDelta(size);
    return go;
}

dr::Text* Label(dr::GameObject* parent, const std::string& text, glm::vec2 at, glm::vec2 size) {
    auto* t = Element("Label", parent, at, size)->AddComponent<dr::Text>();
    t->fontSize(36.f);
    t->text(text);
    return t;
}

// A HUD-like screen: a panel of 19 buttons with labels, 8 icons with counters, a bar with a
// fill, a score line that changes while playing.
struct Screen {
    dr::Text* score = nullptr;
    std::vector<glm::vec2> buttonCentres;
    int widgets = 0;

    Screen() {
        dr::GameObject* canvas = dr::GameObject::Create("Canvas");
        dr::RectTransform::Of(*canvas);
        canvas->AddComponent<dr::CanvasScaler>()->matchWidthOrHeight = 0.5f;
        canvas->AddComponent<dr::Canvas>();
        dr::GameObject* panel = Element("Panel", canvas, {960.f, 540.f}, {1920.f, 1080.f});
        panel->AddComponent<dr::CanvasGroup>();
        panel->AddComponent<dr::Image>()->color = {0.f, 0.f, 0.f, 0.3f};
        widgets = 2;
        for (int i = 0; i < 19; ++i) {
            const glm::vec2 at{200.f + 300.f * static_cast<float>(i % 6),
                               300.f + 150.f * static_cast<float>(i / 6)};
            dr::GameObject* b = Element("Button" + std::to_string(i), panel, at, {260.f, 110.f});
            b->AddComponent<dr::Image>();
            b->AddComponent<dr::Button>();
            Label(b, "Option " + std::to_string(i), {130.f, 55.f}, {240.f, 90.f});
            buttonCentres.push_back({at.x, 1080.f - at.y});
            widgets += 2;
        }
        for (int i = 0; i < 8; ++i) {
            const glm::vec2 at{150.f + 220.f * static_cast<float>(i), 900.f};
            Element("Icon" + std::to_string(i), panel, at, {80.f, 80.f})->AddComponent<dr::Image>();
            Label(panel, "x" + std::to_string(10 * i), at + glm::vec2(90.f, 0.f), {100.f, 60.f});
            widgets += 2;
        }
        dr::GameObject* bar = Element("Bar", panel, {960.f, 1000.f}, {800.f, 40.f});
        bar->AddComponent<dr::Image>();
        auto* fill = Element("Fill", bar, {400.f, 20.f}, {800.f, 40.f})->AddComponent<dr::Image>();
        fill->fillAmount(0.6f);
        score = Label(panel, "0 m", {960.f, 780.f}, {600.f, 80.f});
        Label(panel, "Best 1234 m", {960.f, 700.f}, {600.f, 60.f});
        widgets += 4;
    }
};

// One frame: a pointer sweeps across the buttons (hover and hit tests), taps one now and then,
// then the canvas is laid out and drawn.
void RunFrame(Screen& s, HeadlessPainter& painter, long frame) {
    const glm::vec2 p = s.buttonCentres[static_cast<std::size_t>(frame) % s.buttonCentres.size()];
    const bool down = frame % 8 == 0;
    dr::Input::InjectPointer(1, p.x, p.y, down);
    if (down) dr::Input::InjectPointer(1, p.x, p.y, false);
    dr::World::Get().Frame(1.f / 60.f);
    dr::UI::Draw(painter);
}

void UIFrame(benchmark::State& state, bool scoreChanges) {
    dr::World::Get().Reset();
    dr::Screen::SetSize(1920, 1080);
    Screen screen;
    HeadlessPainter painter;
    char buffer[32];
    long frame = 0;
    static long scoreValue = 0;  // new content in every repetition too
    for (; frame < 30; ++frame)
        RunFrame(screen, painter, frame);
    const std::size_t rastersBefore = dr::Fonts::RasterCount();
    const long long allocsBefore = g_allocations.load();
    for (auto _ : state) {
        if (scoreChanges) {
            std::snprintf(buffer, sizeof buffer, "%ld m", ++scoreValue);
            screen.score->text(buffer);
        }
        RunFrame(screen, painter, frame++);
    }
    // Read before the counters below allocate their entries.
    const long long allocs = g_allocations.load() - allocsBefore;
    const double n = static_cast<double>(state.iterations());
    state.counters["widgets"] = screen.widgets;
    state.counters["rasters_per_frame"] =
        static_cast<double>(dr::Fonts::RasterCount() - rastersBefore) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["fonts"] = dr::Fonts::Available() ? 1 : 0;
    dr::World::Get().Reset();
}

void BM_UIFrameSteady(benchmark::State& state) {
    UIFrame(state, false);
}
BENCHMARK(BM_UIFrameSteady)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_UIFrameScoreChanging(benchmark::State& state) {
    UIFrame(state, true);
}
BENCHMARK(BM_UIFrameScoreChanging)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
