/*
 * Opens real windows and checks what the rest of the engine then sees of them: screen size and
 * view origin, render target, pointer positions, captured frames and stored preferences. The tests
 * feed hand-built SDL events straight to HandleEvent and read the results from static or shared
 * state in Screen, RenderSystem, Input and Prefs. That state and SDL itself outlive a single test,
 * so windows are closed and SDL, the environment or the data folder are put back at the end.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/Window.hpp"

using WindowTests = RenderTest;

TEST_F(WindowTests, OpensOnTheDummyDriverAndTogglesFullscreenWithF11AndAltEnter) {
    dr::Window w;
    ASSERT_TRUE(w.Open("Deep Run", 640, 360)) << w.Error();
    EXPECT_EQ(dr::RenderSystem::Get().windowTarget(), w.renderer());
    EXPECT_EQ(dr::Screen::width(), w.drawableSize().x);
    EXPECT_EQ(dr::Screen::windowSize(), w.windowSize());
    EXPECT_FALSE(w.fullscreen());

    // The same event is reused for the three key presses, so a field keeps its value until it is
    // set again.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    EXPECT_TRUE(w.HandleEvent(e));
    EXPECT_TRUE(w.fullscreen());
    // With Alt held, Return undoes what F11 did: both keys toggle one state.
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
    // The render system outlives the window, so Close has to take the window's renderer away from
    // it.
    EXPECT_EQ(dr::RenderSystem::Get().windowTarget(), nullptr);
    // The dummy driver keeps state until SDL itself shuts down.
    SDL_Quit();
}

// A window of another shape than the game is made for shows the game between bars: the view keeps
// the nearest shape, pointers count from its corner, and drawing and screenshots stay inside it.
TEST_F(WindowTests, AWindowOfAnotherShapeShowsTheGameBetweenBars) {
    dr::Window w;
    w.aspectRange(4.f / 3.f, 2.f);
    ASSERT_TRUE(w.Open("Deep Run", 640, 720)) << w.Error();
    ASSERT_EQ(w.drawableSize(), glm::ivec2(640, 720)) << "the dummy driver has no high DPI";
    // 640 / 720 is 0.89, narrower than 4:3. The view keeps the full width and gets a height of 640
    // / (4 / 3) = 480; the 240 rows left over are split into bars of 120 above and below.
    EXPECT_EQ(dr::Screen::width(), 640);
    EXPECT_EQ(dr::Screen::height(), 480);
    EXPECT_EQ(dr::Screen::viewOrigin(), glm::ivec2(0, 120));
    EXPECT_EQ(dr::Screen::windowSize(), glm::ivec2(640, 480));

    // The click is in window coordinates. Its y of 130 lies 10 below the upper bar's edge, so the
    // pointer is expected at (100, 130 - 120) = (100, 10).
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 130;
    dr::Input::HandleEvent(click);
    MakeCamera()->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    const int overlay = dr::RenderSystem::Get().AddOverlay([](dr::Painter& p) {
        p.FillRect({0, 0, 20, 10}, {0.f, 1.f, 0.f, 1.f});
    });
    const std::string path =
        (std::filesystem::temp_directory_path() / "deeprun_window_bars_test.png").string();
    // The capture has to be asked for before the frame it is to record, and the overlay must stay
    // registered until that frame is drawn.
    dr::RenderSystem::Get().CaptureNextFrame(path);
    dr::World::Get().Frame(1.f / 60.f);
    dr::RenderSystem::Get().RemoveOverlay(overlay);
    const dr::PointerState* mouse = dr::Input::GetPointer(dr::kMousePointerId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, glm::vec2(100.f, 10.f));

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order, which the pixel lambda
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    // The picture has the size of the view, not of the 640 x 720 window, so the bars are not in
    // it.
    EXPECT_EQ(rgba->w, 640);
    EXPECT_EQ(rgba->h, 480);
    const auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    EXPECT_EQ(pixel(5, 5), glm::ivec3(0, 255, 0)) << "the overlay sits at the view's corner";
    EXPECT_EQ(pixel(320, 240), glm::ivec3(0, 0, 255));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);

    // data1 and data2 stay zero in this event, so the new size has to come from the SDL window
    // itself, which is resized first.
    const auto resize = [&](int width, int height) {
        SDL_SetWindowSize(w.sdlWindow(), width, height);
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resized.window.windowID = SDL_GetWindowID(w.sdlWindow());
        w.HandleEvent(resized);
    };
    // Wider than the widest shape: bars at the sides.
    resize(1600, 600);
    // 1600 / 600 is 2.67, above the limit of 2, so the height is kept, the width becomes 600 * 2 =
    // 1200 and the other 400 make two bars of 200.
    EXPECT_EQ(dr::Screen::width(), 1200);
    EXPECT_EQ(dr::Screen::height(), 600);
    EXPECT_EQ(dr::Screen::viewOrigin(), glm::ivec2(200, 0));
    EXPECT_EQ(dr::Screen::viewOffset(), glm::vec2(200.f, 0.f));
    // Within the range again, the game fills the window.
    resize(1280, 720);
    EXPECT_EQ(dr::Screen::width(), 1280);
    EXPECT_EQ(dr::Screen::height(), 720);
    EXPECT_EQ(dr::Screen::viewOrigin(), glm::ivec2(0, 0));
    w.Close();
    SDL_Quit();
}

TEST_F(WindowTests, NoDisplayGivesAClearError) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether the variable was set at all.
    const std::string saved = old ? old : "";
    // SDL chooses its video driver from this variable when video starts, so it must be set before
    // Open.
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

#include <filesystem>

#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "support/TempDir.hpp"

namespace {

// The window comes back as it was left: its size when windowed, and full screen.
class RememberedWindow : public RenderTest {
  protected:
    void SetUp() override {
        // The old folder is noted before the switch, and Reload comes after it so that preferences
        // are read from the new, empty folder.
        RenderTest::SetUp();
        saved_ = dr::Files::DataFolder();
        folder_ = test_support::MakeTempDir("window");
        ASSERT_FALSE(folder_.empty());
        dr::Files::SetDataFolder(folder_);
        dr::Prefs::Reload();
    }
    void TearDown() override {
        SDL_Quit();
        dr::Files::SetDataFolder(saved_);
        dr::Prefs::Reload();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        RenderTest::TearDown();
    }
    static void Resized(dr::Window& w, int width, int height) {
        SDL_SetWindowSize(w.sdlWindow(), width, height);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(w.sdlWindow());
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = width;
        e.window.data2 = height;
        w.HandleEvent(e);
    }
    std::string saved_, folder_;
};

// Each block stands for one run of the program: the window is closed and destroyed before the next
// opens, so only the stored preferences connect them.
TEST_F(RememberedWindow, SizeAndFullScreenAreKeptBetweenStarts) {
    {
        dr::Window w;
        ASSERT_TRUE(w.OpenRemembered("Deep Run")) << w.Error();
        EXPECT_EQ(dr::Window::Current(), &w);
        EXPECT_FALSE(w.fullscreen());
        Resized(w, 800, 600);
        w.Close();
        EXPECT_EQ(dr::Window::Current(), nullptr);
    }
    EXPECT_EQ(dr::Prefs::GetInt(dr::Window::kWidthKey), 800);
    EXPECT_EQ(dr::Prefs::GetInt(dr::Window::kHeightKey), 600);
    {
        dr::Window w;
        ASSERT_TRUE(w.OpenRemembered("Deep Run")) << w.Error();
        EXPECT_EQ(w.windowSize(), glm::ivec2(800, 600));
        w.ToggleFullscreen();
        EXPECT_TRUE(dr::Window::StoredFullscreen()) << "stored at once";
        w.Close();
    }
    // This window was closed in full screen, yet the 800 from the first block must survive.
    EXPECT_EQ(dr::Prefs::GetInt(dr::Window::kWidthKey), 800)
        << "the windowed size, not the screen's";
    {
        dr::Window w;
        ASSERT_TRUE(w.OpenRemembered("Deep Run")) << w.Error();
        EXPECT_TRUE(w.fullscreen());
        w.SetFullscreen(false);
        w.Close();
    }
    EXPECT_FALSE(dr::Window::StoredFullscreen());
    // A window opened for a test or a tool remembers nothing.
    dr::Prefs::DeleteAll();
    dr::Window plain;
    ASSERT_TRUE(plain.Open("Deep Run", 640, 360));
    plain.ToggleFullscreen();
    plain.Close();
    EXPECT_FALSE(dr::Prefs::HasKey(dr::Window::kFullscreenKey));
}

TEST_F(RememberedWindow, AStoredSizeIsFittedToTheDisplay) {
    struct Case {
        int width, height;
    };
    // No window is open yet, and the display's bounds can only be asked for once video is running.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    for (const Case c : {Case{20000, 9000}, Case{10, 10}}) {
        dr::Prefs::SetInt(dr::Window::kWidthKey, c.width);
        dr::Prefs::SetInt(dr::Window::kHeightKey, c.height);
        dr::Window w;
        ASSERT_TRUE(w.OpenRemembered("Deep Run")) << w.Error();
        const glm::ivec2 size = w.windowSize();
        // On a display at least as large as the minimum, the width must lie between the minimum
        // and the usable width. On a smaller display max and min swap the two limits, so the test
        // holds there too.
        EXPECT_LE(size.x, std::max(usable.w, dr::Window::kMinWidth)) << c.width;
        EXPECT_LE(size.y, std::max(usable.h, dr::Window::kMinHeight)) << c.width;
        EXPECT_GE(size.x, std::min(usable.w, dr::Window::kMinWidth)) << c.width;
        w.Close();
    }
}

}  // namespace
