// The software renderer's shortcuts (faded copies, opaque rows copied without blending, clear
// columns skipped, turned sprites as turned blits, stretched strips from a copy stretched once)
// draw the picture the plain quads draw, within a small tolerance.
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "RenderFixture.hpp"
#include "platform/render/BackgroundPlayer.hpp"
#include "platform/render/DrawStats.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"

namespace {

struct Difference {
    int peak = 0;     // largest difference of one channel, 0..255
    double over = 0;  // share of pixels with a channel more than `tolerance` off
};

Difference Compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    Difference d;
    if (!a || !b || a->w != b->w || a->h != b->h) return {255, 1.0};
    long off = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            Uint32 pa, pb;
            SDL_memcpy(&pa, static_cast<Uint8*>(a->pixels) + y * a->pitch + x * 4, 4);
            SDL_memcpy(&pb, static_cast<Uint8*>(b->pixels) + y * b->pitch + x * 4, 4);
            Uint8 ca[4], cb[4];
            SDL_GetRGBA(pa, a->format, &ca[0], &ca[1], &ca[2], &ca[3]);
            SDL_GetRGBA(pb, b->format, &cb[0], &cb[1], &cb[2], &cb[3]);
            int worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(ca[c] - cb[c]));
            d.peak = std::max(d.peak, worst);
            if (worst > tolerance) ++off;
        }
    }
    d.over = static_cast<double>(off) / (static_cast<double>(a->w) * a->h);
    return d;
}

class ShortcutDrawing : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        dr::Screen::SetSize(640, 360);
        MakeCamera()->backgroundColor = {0.1f, 0.3f, 0.5f, 1.f};
    }
    void TearDown() override {
        dr::RenderContext::PlainDrawing() = false;
        RenderTest::TearDown();
    }
    dr::SpriteRenderer* Add(const char* path, glm::vec3 at, float degrees, glm::vec3 scale,
                            float alpha = 1.f) {
        auto* go = dr::GameObject::Create(path);
        go->transform().position(at);
        go->transform().eulerAngles(glm::vec3(0.f, 0.f, degrees));
        go->transform().localScale(scale);
        auto* r = go->AddComponent<dr::SpriteRenderer>(dr::Sprites::Load(path));
        r->color.a = alpha;
        return r;
    }
    // The same frame drawn the plain way and with the shortcuts, and the pixels each blended.
    Difference Draw(int tolerance, double* plainBlended = nullptr, double* quickBlended = nullptr) {
        dr::World::Get().Frame(1.f / 60.f);
        dr::RenderContext::PlainDrawing() = true;
        SDL_Surface* plain = dr::RenderSystem::Get().RenderToSurface();
        if (plainBlended) *plainBlended = dr::DrawStats::Current().blendedPixels;
        dr::RenderContext::PlainDrawing() = false;
        SDL_Surface* quick = dr::RenderSystem::Get().RenderToSurface();
        if (quickBlended) *quickBlended = dr::DrawStats::Current().blendedPixels;
        const Difference d = Compare(plain, quick, tolerance);
        SDL_FreeSurface(plain);
        SDL_FreeSurface(quick);
        return d;
    }
};

TEST_F(ShortcutDrawing, TurnedMirroredAndFadedSpritesLookAsThePlainQuadsDo) {
    struct Case {
        const char* sprite;
        float degrees;
        glm::vec3 scale;
        float alpha;
    };
    // Asymmetric artwork, so a turn the wrong way or a lost mirror shows.
    for (const Case& c : {Case{"sprites/run/shark_big_0", 30.f, {1, 1, 1}, 1.f},
                          Case{"sprites/run/shark_big_0", -75.f, {-1, 1, 1}, 1.f},
                          Case{"sprites/run/shark_big_0", 160.f, {1, -1, 1}, 1.f},
                          Case{"sprites/run/submarine1", 12.f, {1.5f, 1.5f, 1}, 0.6f},
                          Case{"sprites/scenery/light_rays_0", 0.f, {1, 1, 1}, 0.7f},
                          Case{"sprites/scenery/floor_sand", 0.f, {1, 1, 1}, 1.f}}) {
        SCOPED_TRACE(c.sprite);
        SCOPED_TRACE(c.degrees);
        dr::World::Get().Reset();
        MakeCamera()->backgroundColor = {0.1f, 0.3f, 0.5f, 1.f};
        Add(c.sprite, {0.5f, -0.3f, 0.f}, c.degrees, c.scale, c.alpha);
        const Difference d = Draw(24);
        // Edges of turned sprites fall on other pixels now and then (0.1 to 0.4 % of the
        // screen here); a turn the wrong way or a lost mirror is 1 % and more.
        EXPECT_LT(d.over, 0.006);
    }
}

TEST_F(ShortcutDrawing, OpaqueRowsAndFadedLayersMatchToTheLevel) {
    Add("sprites/scenery/floor_sand", {0.f, -3.f, 0.f}, 0.f, {1, 1, 1});
    Add("sprites/scenery/light_rays_0", {0.f, 0.f, 0.f}, 0.f, {1, 1, 1}, 0.7f);
    const Difference d = Draw(2);
    EXPECT_LE(d.peak, 2);
}

TEST_F(ShortcutDrawing, TheSeaBackdropSkipsClearColumnsAndLooksTheSame) {
    // The game's backdrop: the water, the light rays scrolled part of a tile, a reef in front.
    // Apart, so the rays are blended (one backdrop of both is one opaque copy; see
    // BackdropCompositeTest).
    int order = -1000;
    for (const dr::BackgroundPlayer::Layer& layer :
         {dr::BackgroundPlayer::Layer{dr::Sprites::Load("sprites/scenery/bg_water"), 0.f,
                                      dr::Color::White()},
          dr::BackgroundPlayer::Layer{
              dr::Sprites::Load("sprites/scenery/light_rays_0"), 0.02f, {1.f, 1.f, 1.f, 0.7f}}}) {
        auto* bg = dr::GameObject::Create("backdrop")->AddComponent<dr::BackgroundPlayer>();
        bg->mode = dr::BackgroundPlayer::Mode::Scroll;
        bg->sortingOrder = order++;
        bg->layers.push_back(layer);
        bg->time(7.f);
    }
    Add("sprites/scenery/bg_far_reef", {-1.f, -2.f, 0.f}, 0.f, {1, 1, 1});
    double plainBlended = 0, quickBlended = 0;
    const Difference d = Draw(2, &plainBlended, &quickBlended);
    // Only the faded copy's rounding; a column skipped that shows, or drawn twice, is more.
    EXPECT_LE(d.peak, 2);
    EXPECT_EQ(d.over, 0.0);
    // The rays cover the screen, so blending them whole is a screen on its own; skipping their
    // clear columns takes about two thirds of that off.
    const double screen = 640.0 * 360.0;
    EXPECT_LT(quickBlended, 0.9 * screen);
    EXPECT_GT(plainBlended, 2.0 * screen);
}

TEST_F(ShortcutDrawing, StretchedStripsLookAsThePlainQuadsDo) {
    // A few per cent wider than the artwork, as the sea surface and the sand are drawn; across
    // the screen, so a copy squeezed back to the artwork's proportions would show.
    struct Case {
        const char* strip;
        glm::vec3 scale;
    };
    for (const Case& c : {Case{"sprites/scenery/sea_surface", {0.5f, 0.48f, 1}},
                          Case{"sprites/scenery/floor_sand", {-0.52f, 0.5f, 1}}}) {
        SCOPED_TRACE(c.strip);
        dr::World::Get().Reset();
        MakeCamera()->backgroundColor = {0.1f, 0.3f, 0.5f, 1.f};
        Add(c.strip, {0.f, 0.f, 0.f}, 0.f, c.scale * glm::vec3(1.7f, 1.7f, 1.f));
        const Difference d = Draw(24);
        // Stretched once as the renderer stretches: the same pixels, give or take rounding. A
        // copy left at the artwork's proportions is a tenth of a screen's pixels off.
        EXPECT_LE(d.peak, 16);
    }
}

}  // namespace
