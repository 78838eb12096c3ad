/*
 * Opens an SDL window with its renderer, follows its size and mode while it lives, and tells
 * Screen which part of it the game draws in. Open brings up video, window and renderer in that
 * order, and Close takes them down in reverse. SDL events enter through HandleEvent, which leads
 * to RefreshScreen for the view and NoteWindowedState for the size to come back to. Those noted
 * values are written to Prefs on closing, provided the window was opened through OpenRemembered.
 */
#include "platform/render/Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/RenderSystem.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/Texture.hpp"
#include "platform/services/Prefs.hpp"

namespace dr {
namespace {

// Set by the first window to open and cleared when that same window closes. A second window opened
// meanwhile does not take its place.
Window* g_current = nullptr;

}  // namespace

Window::~Window() {
    Close();
}

// Calling this on an open window changes nothing and returns true. Failures after video starts go
// through Close, which undoes the finished steps but leaves error_ alone, so the reason outlives
// the cleanup.
bool Window::Open(const std::string& title, int width, int height) {
    if (window_) return true;
    error_.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("no display is available (") + SDL_GetError() + ")";
            return false;
        }
        ownsVideo_ = true;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("the window could not be created (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a GPU driver the software renderer still gives a playable picture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("no renderer is available (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // SDL reads this hint when a texture is created, so it has to be set before textures are made
    // for the new renderer.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    RefreshScreen();
    RenderSystem::Get().SetWindowTarget(renderer_);
    windowedWidth_ = width;
    windowedHeight_ = height;
    if (!g_current) g_current = this;
    return true;
}

// Video is started here, ahead of Open, because the display bounds cannot be asked for without it.
// If that fails, Open tries again and reports the reason.
bool Window::OpenRemembered(const std::string& title) {
    int width = Prefs::GetInt(kWidthKey, 1280);
    int height = Prefs::GetInt(kHeightKey, 720);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        ownsVideo_ = true;
    // A size from a bigger display (or edited by hand) is fitted to this one.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    // Applied after the display limit, so the minimum wins: a stored width of 3000 on a 1920 wide
    // display gives 1920, and a stored 100 gives 640.
    width = std::max(width, kMinWidth);
    height = std::max(height, kMinHeight);
    if (!Open(title, width, height)) return false;
    // Set only once Open has succeeded. A failed Open runs Close, which would otherwise overwrite
    // the stored placement.
    remember_ = true;
    if (Prefs::GetInt(kMaximizedKey, 0) == 1) {
        SDL_MaximizeWindow(window_);
        maximized_ = true;
    }
    if (StoredFullscreen()) SetFullscreen(true);
    RefreshScreen();
    return true;
}

Window* Window::Current() {
    return g_current;
}

bool Window::StoredFullscreen() {
    return Prefs::GetInt(kFullscreenKey, 0) == 1;
}

void Window::StoreFullscreen(bool on) {
    Prefs::SetInt(kFullscreenKey, on ? 1 : 0);
}

// Full screen and minimised windows leave the noted values as they were, and a maximised one
// updates just the flag. A 1280 x 720 window maximised to 1920 x 1080 is therefore stored as 1280
// x 720, maximised.
void Window::NoteWindowedState() {
    if (!window_ || fullscreen_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // SDL's desktop full screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test catches
    // both kinds.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
    maximized_ = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // The size to come back to is the one the player gave it, not the maximised one.
    if (maximized_) return;
    const glm::ivec2 size = windowSize();
    if (size.x > 0 && size.y > 0) {
        windowedWidth_ = size.x;
        windowedHeight_ = size.y;
    }
}

void Window::StorePlacement() const {
    if (!remember_) return;
    Prefs::SetInt(kWidthKey, windowedWidth_);
    Prefs::SetInt(kHeightKey, windowedHeight_);
    Prefs::SetInt(kMaximizedKey, maximized_ ? 1 : 0);
    StoreFullscreen(fullscreen_);
}

// Copes with a half-opened window and with repeated calls, since each step checks its own handle
// or flag. The placement is noted first, while the window can still be asked.
void Window::Close() {
    if (window_) {
        NoteWindowedState();
        StorePlacement();
    }
    remember_ = false;
    if (g_current == this) g_current = nullptr;
    if (renderer_) {
        if (RenderSystem::Get().windowTarget() == renderer_)
            RenderSystem::Get().SetWindowTarget(nullptr);
        // SDL_DestroyRenderer also frees the textures made with the renderer, so this must run
        // while the handle is still valid.
        Texture::ForgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // Video that was already running before this window opened is left to whoever started it.
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
    fullscreen_ = false;
}

// The windowed state is noted before the switch, because NoteWindowedState ignores a full screen
// window. fullscreen_ changes only if SDL agrees, so a refused switch stores the mode still in
// force.
void Window::SetFullscreen(bool on) {
    if (!window_) return;
    if (on) NoteWindowedState();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    RefreshScreen();
    if (remember_) StoreFullscreen(fullscreen_);
}

void Window::ToggleFullscreen() {
    SetFullscreen(!fullscreen_);
}

// Returns true just for the key press that toggles full screen. Window events are acted on but
// still return false, so the caller can handle them too. Key repeats are skipped, or holding F11
// would flip the mode over and over.
bool Window::HandleEvent(const SDL_Event& e) {
    if (!window_) return false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            ToggleFullscreen();
            return true;
        }
    }
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED ||
            e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            RefreshScreen();
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED) {
            NoteWindowedState();
        }
    }
    return false;
}

// In pixels, which on a high-DPI display can outnumber the units of windowSize. Falls back to the
// window size if the renderer gives no answer, and to 0 x 0 with no window.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return {w, h};
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Negative limits become 0, meaning open. Limits set before the window exists are kept and applied
// when Open refreshes the screen.
void Window::aspectRange(float narrowest, float widest) {
    narrowestAspect_ = std::max(0.f, narrowest);
    widestAspect_ = std::max(0.f, widest);
    if (window_) RefreshScreen();
}

// Cuts the view to the allowed aspect and centres it. With a widest aspect of 2, a 3000 x 1000
// drawable gives a 2000 x 1000 view at origin (500, 0). With a narrowest of 1.5, 900 x 1000 gives
// 900 x 600 at (0, 200).
void Window::RefreshScreen() {
    const glm::ivec2 d = drawableSize();
    const glm::ivec2 w = windowSize();
    glm::ivec2 view = d;
    if (d.x > 0 && d.y > 0) {
        const float width = static_cast<float>(d.x), height = static_cast<float>(d.y);
        if (narrowestAspect_ > 0.f && width < narrowestAspect_ * height) {
            view.y = std::max(1, static_cast<int>(width / narrowestAspect_));
        } else if (widestAspect_ > 0.f && width > widestAspect_ * height) {
            view.x = std::max(1, static_cast<int>(height * widestAspect_));
        }
    }
    const glm::ivec2 origin = (d - view) / 2;
    // Window units per drawable pixel, 1 for an empty drawable to avoid dividing by zero. If that
    // 3000 x 1000 drawable belongs to a 1500 x 500 window, the factor is 0.5 and the view measures
    // 1000 x 500 in window units.
    const glm::vec2 windowPerPixel(
        d.x > 0 ? static_cast<float>(w.x) / static_cast<float>(d.x) : 1.f,
        d.y > 0 ? static_cast<float>(w.y) / static_cast<float>(d.y) : 1.f);
    const glm::vec2 viewInWindow = glm::vec2(view) * windowPerPixel;
    Screen::SetSize(view.x, view.y);
    Screen::SetWindowSize(std::max(1, static_cast<int>(std::lround(viewInWindow.x))),
                          std::max(1, static_cast<int>(std::lround(viewInWindow.y))));
    // The origin is in drawable pixels, unlike the window size passed just above.
    Screen::SetViewOrigin(origin);
}

}  // namespace dr
