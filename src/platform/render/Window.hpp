#pragma once
// The game's window: resizable, high-DPI aware, with a vsync renderer that the render system
// draws to. F11 and Alt+Enter toggle desktop fullscreen (the desktop's own resolution, no mode
// switch). Keeps Screen current: drawable size for rendering, window size for input.
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace dr {

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when no window can be made (no display); Error() then says why.
    bool Open(const std::string& title, int width = 1280, int height = 720);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Handles the window's own keys and size changes; true when the event was used up.
    bool HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    void RefreshScreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
    std::string error_;
};

}  // namespace dr
