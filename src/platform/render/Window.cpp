/*
 * Opens an SDL window with its renderer, hands the renderer to RenderSystem and reports sizes to
 * Screen. Open acquires the video subsystem, the window and the renderer in that order; Close
 * releases whichever of them exist in reverse, so Open's failure paths and the destructor can
 * share it. Size changes come in through HandleEvent or SetFullscreen and end in RefreshScreen.
 */
#include "platform/render/Window.hpp"

#include <SDL.h>

#include "platform/render/RenderSystem.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/Texture.hpp"

namespace dr {

Window::~Window() {
    Close();
}

bool Window::Open(const std::string& title, int width, int height) {
    if (window_) return true;
    error_.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("no display is available (") + SDL_GetError() + ")";
            return false;
        }
        // Set only when this window started the video subsystem, so Close leaves it running for
        // whoever else had started it.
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
        // The SDL error is copied before Close, whose own SDL calls could replace it; Close leaves
        // error_ alone.
        error_ = std::string("no renderer is available (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    RefreshScreen();
    RenderSystem::Get().SetWindowTarget(renderer_);
    return true;
}

void Window::Close() {
    if (renderer_) {
        // Another window may have registered its renderer since, and that one must stay the
        // target.
        if (RenderSystem::Get().windowTarget() == renderer_)
            RenderSystem::Get().SetWindowTarget(nullptr);
        // Comes before the destroy call because SDL_DestroyRenderer also frees the textures made
        // with that renderer.
        Texture::ForgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
    fullscreen_ = false;
}

void Window::SetFullscreen(bool on) {
    if (!window_) return;
    // The flag follows only a successful switch, so after a failure the next toggle tries the same
    // change again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    RefreshScreen();
}

void Window::ToggleFullscreen() {
    SetFullscreen(!fullscreen_);
}

bool Window::HandleEvent(const SDL_Event& e) {
    if (!window_) return false;
    // Without the repeat check, holding F11 down would keep flipping the mode.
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
    }
    return false;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    // Output size is in pixels: a 1280x720 window on a 2x display can give 2560x1440. The fallback
    // is the window size, or 0x0 when closed.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return {w, h};
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::RefreshScreen() {
    const glm::ivec2 d = drawableSize();
    const glm::ivec2 w = windowSize();
    Screen::SetSize(d.x, d.y);
    Screen::SetWindowSize(w.x, w.y);
}

}  // namespace dr
