#include "app/WindowedRunner.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <SDL.h>

#include "app/FrameLoop.hpp"
#include "app/FramePacer.hpp"
#include "app/FrameTimes.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Textures.hpp"
#include "platform/render/Window.hpp"
#include "scene/GameScene.hpp"
#include "ui/TitleCurtain.hpp"
#include "ui/UISceneBuilder.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The first frame's length, before any was measured.
constexpr double kFallbackFrameSeconds = 1.0 / FramePacer::kFallbackHz;
// No display refreshes this fast: a vsync that returns sooner does not wait.
constexpr double kImplausibleVsyncSeconds = 1.0 / 1000.0;
// Wall time per frame given to rasterising textures before their first draw.
constexpr double kWarmUpMsPerFrame = 3.0;
// A frame longer than this (a debugger stop, a dragged window) counts as this long in real
// time too, so real-time waits do not leap.
constexpr double kMaxRealDelta = 0.25;

// SDL falls back to a driver that draws nowhere when there is no display; a player would see
// nothing, so that counts as no display unless SDL_VIDEODRIVER asked for it.
bool HasRealDisplay(std::string* reason) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing without a display server only prints the drivers' own complaints.
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!driverAsked && !(x11 && *x11) && !(wayland && *wayland)) {
        *reason = "no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *reason = std::string("no display is available (") + SDL_GetError() + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !driverAsked) {
        *reason = "no display is available";
        return false;
    }
    return true;
}

// The refresh rate of the display the window is on; 0 when SDL does not know it.
double DisplayHz(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

FramePacer::Clock PacerClock() {
    static const Clock::time_point origin = Clock::now();
    return {[] { return SecondsSince(origin); },
            [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }};
}

// The title opens on its curtain: shown at once, it keeps the window from staying blank while
// the scene and the first frame's art load behind it.
void ShowTitleCurtain(SDL_Renderer* renderer) {
    if (!renderer) return;
    const dr::Color c = ui::kTitleCurtainColor;
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r * 255.f + 0.5f),
                           static_cast<Uint8>(c.g * 255.f + 0.5f),
                           static_cast<Uint8>(c.b * 255.f + 0.5f), 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

bool RendererHasVsync(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// False when the window asks to close.
bool PumpEvents(dr::Window& window) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) dr::Application::SetFocused(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) dr::Application::SetFocused(true);
        }
        if (window.HandleEvent(e)) continue;
        dr::Input::HandleEvent(e);
    }
    return open;
}

}  // namespace

int RunWindowed(const Options& o, std::vector<InputEvent> script, const std::string& firstScene) {
    const auto start = Clock::now();
    // Pads are welcome but not needed.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    std::string reason;
    dr::Window window;
    window.aspectRange(kNarrowestScreenAspect, GameScene::kWidestScreenAspect);
    if (!HasRealDisplay(&reason) || !window.OpenRemembered("Deep Run")) {
        if (reason.empty()) reason = window.Error();
        std::fprintf(stderr, "deeprun: %s; run deeprun --headless to play without a window\n",
                     reason.c_str());
        SDL_Quit();
        return 1;
    }
    ShowTitleCurtain(window.renderer());
    dr::AudioSystem::Open();
    // A player is there to answer the consent dialog and close adverts.
    dr::AdSdkSettings ads = dr::AdSdk::Settings();
    ads.interaction = dr::AdInteraction::Interactive;
    dr::AdSdk::Configure(ads);
    dr::SceneManager::LoadScene(firstScene);

    bool vsync = RendererHasVsync(window.renderer());
    int implausibleFrames = 0;
    FramePacer pacer(PacerClock());
    pacer.Start(DisplayHz(window.sdlWindow()));
    FrameLoop loop(o, std::move(script), /*endless=*/true);
    dr::World& world = dr::World::Get();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float delta = static_cast<float>(kFallbackFrameSeconds);
    // From one shown frame to the next (the first is the scene load, not a frame).
    FrameTimes frameTimes(FrameTimes::kShownHitchMs);
    bool firstShown = true;
    RunFigures figures;
    while (PumpEvents(window) && loop.BeforeFrame(dr::Time::UnscaledTimeExact(), delta)) {
        world.Frame(delta);
        // The frame is on screen once the world's frame returns (the render system presents).
        if (firstShown) figures.wallFirstFrameMs = SecondsSince(start) * 1000.0;
        loop.AfterFrame();
        // While the title and menus wait for the player, the textures of the run get ready.
        dr::Textures::WarmUp(window.renderer(), kWarmUpMsPerFrame);
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        // Some drivers claim vsync and return at once; then pace the frames ourselves.
        if (vsync && elapsed < kImplausibleVsyncSeconds && ++implausibleFrames >= 3) vsync = false;
        if (!vsync) {
            pacer.SetRate(DisplayHz(window.sdlWindow()));
            pacer.Wait();
            now = SDL_GetPerformanceCounter();
            elapsed = static_cast<double>(now - last) / frequency;
        }
        last = now;
        if (!firstShown) frameTimes.Add(elapsed * 1000.0);
        firstShown = false;
        delta = static_cast<float>(std::clamp(elapsed, 1e-4, kMaxRealDelta));
    }

    figures.wallSeconds = SecondsSince(start);
    figures.frames = dr::Time::frameCount();
    figures.gameTime = dr::Time::TimeExact();
    figures.realTime = dr::Time::UnscaledTimeExact();
    figures.wallFrameTimes = &frameTimes;
    const bool reported = loop.Finish(figures);
    dr::World::Get().Reset();
    dr::AudioSystem::Close();
    window.Close();
    SDL_Quit();
    if (!reported) return 1;
    return loop.failedScreenshots() > 0 ? 1 : 0;
}

void ShowErrorBox(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Deep Run", text.c_str(), nullptr);
}
