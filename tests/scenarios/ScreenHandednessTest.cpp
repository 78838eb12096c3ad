// The hand toggle moves the in-game controls to the other side of the screen, and the controls
// keep their names there: a held climb button climbs in either layout.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRun.hpp"

namespace {

using nlohmann::json;

struct Warmth {
    double value = 0.0;  // mean red minus mean blue: the gold gun button is warm, climb is cool
    bool read = false;
};

// Mean red minus blue in a rectangle given as fractions of the picture.
Warmth WarmthOf(const std::string& png, float x0, float x1, float y0, float y1) {
    Warmth w;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return w;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return w;
    double sum = 0.0;
    long count = 0;
    for (int y = static_cast<int>(y0 * s->h); y < static_cast<int>(y1 * s->h); ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = static_cast<int>(x0 * s->w); x < static_cast<int>(x1 * s->w); ++x) {
            sum += static_cast<double>(row[4 * x]) - row[4 * x + 2];
            ++count;
        }
    }
    SDL_FreeSurface(s);
    w.value = count ? sum / count : 0.0;
    w.read = count > 0;
    return w;
}

class ScreenHandedness : public scenario::ScratchFolder {
  protected:
    json Run(const std::string& data, const std::string& script, const std::string& extra) {
        const std::string tag = data + std::to_string(runs++);
        Write(tag + ".txt", script);
        auto r = scenario::Deeprun("--headless --skip-title --seed 2 --data-dir " + Path(data) +
                                   " --input " + Path(tag + ".txt") + " --report " +
                                   Path(tag + ".json") + " " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return ReadJson(tag + ".json");
    }
    int runs = 0;
};

TEST_F(ScreenHandedness, TheHandToggleMirrorsTheControlsAndTheyStillAnswer) {
    // Both profiles go through the settings; only one of them flips the hand.
    const std::string settings = "1 tap SettingsButton\n2 tap BgmToggle\n2.5 tap BgmToggle\n";
    Run("right", settings + "4 tap SettingsCloseButton\n", "--seconds 5");
    const json toggled =
        Run("left", settings + "3 tap HandToggle\n4 tap SettingsCloseButton\n", "--seconds 5");
    EXPECT_FALSE(toggled["profile"]["isRightHandUI"].get<bool>());

    const std::string play = "1 tap StartButton\n";
    for (const char* hand : {"right", "left"}) {
        SCOPED_TRACE(hand);
        Run(hand, play, "--seconds 3.5 --screenshot " + Path(std::string(hand) + ".png") + "@3");
        const std::string png = Path(std::string(hand) + ".png");
        const Warmth leftCorner = WarmthOf(png, 0.03f, 0.15f, 0.72f, 0.93f);
        const Warmth rightCorner = WarmthOf(png, 0.85f, 0.97f, 0.72f, 0.93f);
        ASSERT_TRUE(leftCorner.read && rightCorner.read) << png;
        // The gun button sits under the hand that the player chose.
        if (std::string(hand) == "right") {
            EXPECT_GT(rightCorner.value, leftCorner.value + 20.0);
        } else {
            EXPECT_GT(leftCorner.value, rightCorner.value + 20.0);
        }

        // Holding the climb button lifts the submarine off the sea floor in either layout.
        const json still = Run(hand, play, "--seconds 4");
        const json climbing = Run(hand, play + "1.5 hold ClimbButton\n", "--seconds 4");
        EXPECT_EQ(climbing["log"]["warning"], 0);
        EXPECT_GT(climbing["player"]["y"].get<double>(), still["player"]["y"].get<double>() + 1.0);
    }
}

}  // namespace
