#pragma once
// The game's window: resizable, high-DPI aware, with a vsync renderer that the render system
// draws to. F11 and Alt+Enter toggle desktop fullscreen (the desktop's own resolution, no mode
// switch). Keeps Screen current: drawable size for rendering, window size for input.
//
// The game's window remembers itself between starts (OpenRemembered): its size and maximised
// state when it is not full screen, and whether it is full screen, kept in the stored
// preferences when it closes and whenever full screen is switched.
#include <string>
#include <string_view>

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

    static constexpr std::string_view kFullscreenKey = "fullscreen_key";
    static constexpr std::string_view kWidthKey = "window_width_key";
    static constexpr std::string_view kHeightKey = "window_height_key";
    static constexpr std::string_view kMaximizedKey = "window_maximized_key";
    // Smallest remembered size that is restored as it is.
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 360;

    // False when no window can be made (no display); Error() then says why.
    bool Open(const std::string& title, int width = 1280, int height = 720);
    // Opens as the player left it last time (1280 x 720 windowed the first time), fitted to
    // the display, and remembers it again.
    bool OpenRemembered(const std::string& title);
    // The window the game plays in, if one is open.
    static Window* Current();
    // Whether the next start opens full screen (what the window stores).
    static bool StoredFullscreen();
    static void StoreFullscreen(bool on);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Handles the window's own keys and size changes; true when the event was used up.
    bool HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    // The shapes (width over height) the game is made for: a narrower window shows the game at
    // the narrowest between bars above and below, a wider one at the widest between bars at the
    // sides. 0, the default, leaves that side open.
    void aspectRange(float narrowest, float widest);

    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    void RefreshScreen();
    // Notes the windowed size and maximised state, to be stored.
    void NoteWindowedState();
    void StorePlacement() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
    bool remember_ = false;
    bool maximized_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    float narrowestAspect_ = 0.f, widestAspect_ = 0.f;
    std::string error_;
};

}  // namespace dr
