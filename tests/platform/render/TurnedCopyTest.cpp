// A turned copy made by TurnedCopy is the very picture SDL's software renderer draws for the same
// turned copy: angles, flips, both scale modes, blend modes, tints and copies reaching out of the
// output.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/render/Texture.hpp"
#include "platform/render/TurnedCopy.hpp"

namespace {

// Side of the square output. A 61-pixel square has a diagonal of about 86 pixels, so turned around
// the middle of the output it fits at any angle.
constexpr int kOut = 160;

// An output surface with its own software renderer, both owned here. The renderer is created from
// the surface, so the surface has to stay declared first. Each Target starts with the same pixels,
// so two of them differ only by what was drawn.
struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kOut, kOut, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Target() {
        // A busy background, so blending shows.
        auto* p = static_cast<std::uint32_t*>(surface->pixels);
        // The product wraps at 32 bits and the shift leaves 24 bits of colour under full alpha: i
        // = 1 gives 0x9E3779B1, so the pixel is 0xFF9E3779.
        for (int i = 0; i < kOut * kOut; ++i)
            p[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    // SDL_DestroyRenderer also frees the renderer's textures, so dr::Texture is told while the
    // renderer still exists. The surface goes last, as the renderer draws into it.
    ~Target() {
        dr::Texture::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Compares bytes with no tolerance: a single channel one level off fails.
    bool SameAs(const Target& other) const {
        return std::memcmp(surface->pixels, other.surface->pixels,
                           static_cast<std::size_t>(surface->pitch) * kOut) == 0;
    }
};

// RGBA32 art with soft edges, clear corners and texels that differ from their neighbours.
SDL_Surface* Art(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            // Twice the distance from the centre, which keeps odd sizes in whole numbers.
            const int dx = 2 * x - w, dy = 2 * y - h;
            // Positive inside a circle as wide as the art, and clamped to 0..255 below as alpha.
            // In row 30 of a 61 by 61 art, x = 0 gives -1 (clear), x = 1 gives 119, x = 2 gives
            // 235 and x = 3 gives 347 (opaque).
            const int edge = w * w / 2 - (dx * dx + dy * dy) / 2;
            // The casts keep the low eight bits, so the ramps wrap around. Each channel depends on
            // x and y in its own way, so a mirrored or shifted sample changes the colour.
            row[x * 4 + 0] = static_cast<std::uint8_t>(x * 37 + y * 3);
            row[x * 4 + 1] = static_cast<std::uint8_t>(y * 29);
            row[x * 4 + 2] = static_cast<std::uint8_t>((x ^ y) * 11);
            row[x * 4 + 3] = static_cast<std::uint8_t>(edge <= 0 ? 0 : edge > 255 ? 255 : edge);
        }
    }
    return s;
}

// One copy, described once and given both to SDL and to TurnedCopy. The sizes of src and dst must
// be equal, because TurnedCopy refuses scaled copies.
struct Case {
    const char* name;
    // Degrees, clockwise as SDL counts them; negative values turn the other way.
    double angle;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_RendererFlip flip;
    bool smooth;
    SDL_BlendMode mode;
    // The colour channels multiply the art's colour and a multiplies its alpha; 255 leaves a
    // channel as it is.
    SDL_Color tint;
};

// A new row needs a src inside the 61 by 61 art, an angle that is not a quarter turn and a name of
// its own made of letters and digits, since the name becomes part of the test's name.
const Case kCases[] = {
    {"SmallTurn",
     0.7,
     {0, 0, 61, 61},
     {40.f, 40.f, 61.f, 61.f},
     SDL_FLIP_NONE,
     false,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"OddAngleOddSize",
     80.665573,
     {0, 0, 57, 43},
     {30.3f, 51.8f, 57.f, 43.f},
     SDL_FLIP_NONE,
     false,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"PartOfTheArt",
     33.0,
     {5, 7, 40, 30},
     {60.f, 20.f, 40.f, 30.f},
     SDL_FLIP_NONE,
     false,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"Backwards",
     -47.25,
     {0, 0, 61, 61},
     {50.f, 50.f, 61.f, 61.f},
     SDL_FLIP_NONE,
     false,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"MirroredAcross",
     135.5,
     {0, 0, 57, 43},
     {50.f, 50.f, 57.f, 43.f},
     SDL_FLIP_HORIZONTAL,
     false,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"MirroredDown",
     200.0,
     {0, 0, 57, 43},
     {50.f, 50.f, 57.f, 43.f},
     SDL_FLIP_VERTICAL,
     false,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"Smooth",
     12.5,
     {0, 0, 61, 61},
     {40.f, 40.f, 61.f, 61.f},
     SDL_FLIP_NONE,
     true,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"SmoothMirrored",
     291.0,
     {2, 3, 50, 40},
     {40.f, 40.f, 50.f, 40.f},
     static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL),
     true,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"TintedAndFaded",
     64.0,
     {0, 0, 61, 61},
     {40.f, 40.f, 61.f, 61.f},
     SDL_FLIP_NONE,
     false,
     SDL_BLENDMODE_BLEND,
     {200, 120, 255, 140}},
    {"Added",
     100.0,
     {0, 0, 61, 61},
     {40.f, 40.f, 61.f, 61.f},
     SDL_FLIP_NONE,
     false,
     SDL_BLENDMODE_ADD,
     {255, 255, 255, 200}},
    {"ReachingOutTopLeft",
     21.0,
     {0, 0, 61, 61},
     {-30.5f, -25.f, 61.f, 61.f},
     SDL_FLIP_NONE,
     false,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"ReachingOutBottomRight",
     158.0,
     {0, 0, 61, 61},
     {130.f, 120.f, 61.f, 61.f},
     SDL_FLIP_NONE,
     true,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
    {"SlimAndSteep",
     89.3,
     {0, 0, 57, 3},
     {50.f, 70.f, 57.f, 3.f},
     SDL_FLIP_NONE,
     false,
     SDL_BLENDMODE_BLEND,
     {255, 255, 255, 255}},
};

class TurnedCopyMatchesSdl : public ::testing::TestWithParam<Case> {};

TEST_P(TurnedCopyMatchesSdl, PixelForPixel) {
    const Case& c = GetParam();
    // Declared before the targets and so destroyed after them: their destructors detach the
    // renderers while the texture is still alive.
    auto art = std::make_unique<dr::Texture>("art", Art(61, 61));
    Target sdl, ours;
    // An SDL texture belongs to one renderer. Only SDL's side needs it; TurnedCopy reads the art's
    // surface directly.
    SDL_Texture* t = art->ForRenderer(sdl.renderer);
    ASSERT_NE(t, nullptr);
    SDL_SetTextureScaleMode(t, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, c.mode);
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    // The null centre makes SDL turn the copy around the middle of dst.
    ASSERT_EQ(SDL_RenderCopyExF(sdl.renderer, t, &c.src, &c.dst, c.angle, nullptr, c.flip), 0);

    // The same object serves all three draws below, so what it keeps from one draw is there in the
    // next.
    dr::TurnedCopy turned;
    ASSERT_TRUE(turned.Draw(ours.renderer, art->surface(), c.src, c.dst, c.angle, c.flip, c.smooth,
                            c.mode, c.tint));
    EXPECT_TRUE(ours.SameAs(sdl));
    // Drawn again from the raster kept, and after a larger copy grew it: the same picture.
    Target again;
    ASSERT_TRUE(turned.Draw(again.renderer, art->surface(), {0, 0, 61, 61}, {0.f, 0.f, 61.f, 61.f},
                            45.5, SDL_FLIP_NONE, false, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}));
    // A fresh background: blending over an earlier result would change the picture even if the
    // copy were right.
    Target last;
    ASSERT_TRUE(turned.Draw(last.renderer, art->surface(), c.src, c.dst, c.angle, c.flip, c.smooth,
                            c.mode, c.tint));
    EXPECT_TRUE(last.SameAs(sdl));
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedCopyMatchesSdl, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Failures then name the case, such as SmallTurn, and not its index.
                             return std::string(info.param.name);
                         });

TEST(TurnedCopy, LeavesToSdlWhatItCannotMatch) {
    auto art = std::make_unique<dr::Texture>("art", Art(20, 20));
    Target target;
    dr::TurnedCopy turned;
    const SDL_Rect whole{0, 0, 20, 20};
    const SDL_Color white{255, 255, 255, 255};
    // A quarter turn, a scaled copy, a blend mode modulated before turning, a rectangle outside
    // the art.
    EXPECT_FALSE(turned.Draw(target.renderer, art->surface(), whole, {0.f, 0.f, 20.f, 20.f}, 90.0,
                             SDL_FLIP_NONE, false, SDL_BLENDMODE_BLEND, white));
    // 20 pixels stretched to 30 across; the angle and the blend mode would be accepted.
    EXPECT_FALSE(turned.Draw(target.renderer, art->surface(), whole, {0.f, 0.f, 30.f, 20.f}, 10.0,
                             SDL_FLIP_NONE, false, SDL_BLENDMODE_BLEND, white));
    EXPECT_FALSE(turned.Draw(target.renderer, art->surface(), whole, {0.f, 0.f, 20.f, 20.f}, 10.0,
                             SDL_FLIP_NONE, false, SDL_BLENDMODE_MOD, white));
    // The rectangle has the right size but starts at 5, so it ends at 25 in art only 20 pixels
    // wide and high.
    EXPECT_FALSE(turned.Draw(target.renderer, art->surface(), {5, 5, 20, 20},
                             {0.f, 0.f, 20.f, 20.f}, 10.0, SDL_FLIP_NONE, false,
                             SDL_BLENDMODE_BLEND, white));
}

}  // namespace
