/*
 * Opens a window, feeds it hand-made key events and draws one frame, then checks that closing it
 * clears the render system's window target. A second test asks SDL for a video driver that does
 * not exist and expects opening to fail with a readable message.
 */
#include <SDL.h>

#include <cstdlib>

#include "RenderFixture.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Window.hpp"

using WindowTests = RenderTest;

TEST_F(WindowTests, OpensOnTheDummyDriverAndTogglesFullscreenWithF11AndAltEnter) {
    dr::Window w;
    ASSERT_TRUE(w.Open("Deep Run", 640, 360)) << w.Error();
    EXPECT_EQ(dr::RenderSystem::Get().windowTarget(), w.renderer());
    EXPECT_EQ(dr::Screen::width(), w.drawableSize().x);
    EXPECT_EQ(dr::Screen::windowSize(), w.windowSize());
    EXPECT_FALSE(w.fullscreen());

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    EXPECT_TRUE(w.HandleEvent(e));
    EXPECT_TRUE(w.fullscreen());
    // The same event is reused, so its type is still SDL_KEYDOWN and only the key and modifier
    // change. This second toggle has to lead back to windowed mode.
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    EXPECT_TRUE(w.HandleEvent(e));
    EXPECT_FALSE(w.fullscreen());
    // Plain Enter belongs to the game.
    e.key.keysym.mod = KMOD_NONE;
    EXPECT_FALSE(w.HandleEvent(e));

    // A frame draws to the window without trouble.
    MakeCamera();
    dr::World::Get().Frame(1.f / 60.f);
    w.Close();
    EXPECT_EQ(dr::RenderSystem::Get().windowTarget(), nullptr);
    // The dummy driver keeps state until SDL itself shuts down.
    SDL_Quit();
}

TEST_F(WindowTests, NoDisplayGivesAClearError) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv runs, because changing the environment may invalidate the pointer that
    // getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    dr::Window w;
    EXPECT_FALSE(w.Open("Deep Run"));
    EXPECT_NE(w.Error().find("no display is available"), std::string::npos) << w.Error();
    if (old) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}
