#include "app/WebRunner.hpp"

#ifdef __EMSCRIPTEN__

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <SDL.h>
#include <emscripten.h>

#include "app/FrameLoop.hpp"
#include "app/FrameTimes.hpp"
#include "app/UiPresser.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/Textures.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scene/GameScene.hpp"
#include "ui/UISceneBuilder.hpp"

namespace {

// Wall time per frame given to rasterising textures before their first draw.
constexpr double kWarmUpMsPerFrame = 3.0;
// A tab in the background gets no frames; coming back must not leap ahead.
constexpr double kMaxRealDelta = 0.25;

struct PageRun {
    Options options;
    dr::Window window;
    std::unique_ptr<FrameLoop> loop;
    FrameTimes frameTimes{FrameTimes::kShownHitchMs};
    double startMs = 0;
    double lastMs = 0;
    double firstFrameMs = 0;
    float delta = 1.f / 60.f;
    bool firstShown = true;
    bool finished = false;
};

PageRun* g_run = nullptr;

RunFigures Figures(const PageRun& run) {
    RunFigures figures;
    figures.frames = dr::Time::frameCount();
    figures.gameTime = dr::Time::TimeExact();
    figures.realTime = dr::Time::UnscaledTimeExact();
    figures.wallSeconds = (emscripten_get_now() - run.startMs) / 1000.0;
    figures.wallFirstFrameMs = run.firstFrameMs;
    figures.wallFrameTimes = &run.frameTimes;
    return figures;
}

// False when the page asks the game to stop.
bool PumpEvents(dr::Window& window) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            const auto what = e.window.event;
            if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_HIDDEN)
                dr::Application::SetFocused(false);
            if (what == SDL_WINDOWEVENT_FOCUS_GAINED) dr::Application::SetFocused(true);
        }
        if (window.HandleEvent(e)) continue;
        dr::Input::HandleEvent(e);
    }
    return open;
}

void Finish(PageRun& run) {
    run.finished = true;
    emscripten_cancel_main_loop();
    if (run.loop->Finish(Figures(run))) PublishReportToPage(run.options);
    dr::AudioSystem::Close();
    EM_ASM({
        if (Module.deeprunRunEnded) Module.deeprunRunEnded();
    });
}

void Frame(void* arg) {
    PageRun& run = *static_cast<PageRun*>(arg);
    if (run.finished) return;
    if (!PumpEvents(run.window) ||
        !run.loop->BeforeFrame(dr::Time::UnscaledTimeExact(), run.delta)) {
        Finish(run);
        return;
    }
    dr::World::Get().Frame(run.delta);
    run.loop->AfterFrame();
    dr::Textures::WarmUp(run.window.renderer(), kWarmUpMsPerFrame);
    const double now = emscripten_get_now();
    const double elapsed = (now - run.lastMs) / 1000.0;
    run.lastMs = now;
    if (run.firstShown) {
        run.firstFrameMs = now - run.startMs;
        run.firstShown = false;
        EM_ASM({
            if (Module.deeprunFirstFrame) Module.deeprunFirstFrame();
        });
    } else {
        run.frameTimes.Add(elapsed * 1000.0);
    }
    run.delta = static_cast<float>(std::clamp(elapsed, 1e-4, kMaxRealDelta));
}

}  // namespace

extern "C" {

// The report as it would be written now, for the page's scripts and tests.
EMSCRIPTEN_KEEPALIVE const char* deeprun_report_now() {
    static std::string text;
    text = g_run && g_run->loop ? BuildReport(Figures(*g_run)).dump() : std::string("{}");
    return text.c_str();
}

// Where a control is on the page, in CSS pixels, as JSON ({} when it is not on screen): the
// page's tests touch and click it as a player would. The advert stand-in's own buttons go by
// the names scripts use for them.
EMSCRIPTEN_KEEPALIVE const char* deeprun_control_rect(const char* name) {
    static std::string text;
    const std::string_view wanted = name ? name : "";
    dr::RectF rect;
    if (wanted == "ConsentAccept") {
        rect = dr::AdSdk::AcceptButtonRect();
    } else if (wanted == "ConsentDecline") {
        rect = dr::AdSdk::DeclineButtonRect();
    } else if (wanted == "AdClose") {
        rect = dr::AdSdk::CloseButtonRect();
    } else if (dr::GameObject* control = UiPresser::FindControl(wanted)) {
        rect = dr::RectTransform::Of(*control).ScreenRect();
    }
    const float scale = dr::Screen::dpiScale() > 0.f ? dr::Screen::dpiScale() : 1.f;
    if (rect.w <= 0.f || rect.h <= 0.f) {
        text = "{}";
    } else {
        // In page coordinates: bars around a view of another shape than the page move it.
        const glm::vec2 offset = dr::Screen::viewOffset();
        nlohmann::json out = {{"x", rect.x / scale + offset.x},
                              {"y", rect.y / scale + offset.y},
                              {"w", rect.w / scale},
                              {"h", rect.h / scale}};
        text = out.dump();
    }
    return text.c_str();
}

// The page calls this when it is hidden: no animation frame comes while it is, so the game
// hears of it at once instead of on the next frame.
EMSCRIPTEN_KEEPALIVE void deeprun_set_focused(int focused) {
    if (g_run && !g_run->finished) dr::Application::SetFocused(focused != 0);
}

}  // extern "C"

void PublishReportToPage(const Options& options) {
    if (options.reportFile.empty() || options.reportFile == "-") return;
    // The page reads the file and offers it to scripts (window.deeprunReport).
    EM_ASM(
        {
            if (Module.deeprunPublishReport) Module.deeprunPublishReport(UTF8ToString($0));
        },
        options.reportFile.c_str());
}

int RunInPage(const Options& options, std::vector<InputEvent> script,
              const std::string& firstScene) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    // The page outlives main(): the run is the browser's to keep.
    auto* run = new PageRun{};
    run->options = options;
    run->startMs = emscripten_get_now();
    run->window.aspectRange(kNarrowestScreenAspect, GameScene::kWidestScreenAspect);
    if (!run->window.Open("Deep Run")) {
        std::fprintf(stderr, "deeprun: %s\n", run->window.Error().c_str());
        EM_ASM({
            if (Module.deeprunFailed) Module.deeprunFailed("webgl");
        });
        delete run;
        return 1;
    }
    dr::AudioSystem::Open();
    dr::AdSdkSettings ads = dr::AdSdk::Settings();
    ads.interaction = dr::AdInteraction::Interactive;
    dr::AdSdk::Configure(ads);
    dr::SceneManager::LoadScene(firstScene);
    run->loop = std::make_unique<FrameLoop>(run->options, std::move(script), /*endless=*/true);
    run->lastMs = emscripten_get_now();
    g_run = run;
    // 0 frames per second: the browser's animation frame, at the display's rate.
    emscripten_set_main_loop_arg(Frame, run, 0, /*simulate_infinite_loop=*/0);
    return 0;
}

#endif  // __EMSCRIPTEN__
