// The water and the light rays drawn as one opaque copy of both are the very picture the two
// layers make drawn one over the other, wherever the rays have scrolled to, and a base that is
// not one colour a row is drawn the usual way.
#include <SDL.h>

#include <cstring>

#include "RenderFixture.hpp"
#include "platform/render/BackgroundPlayer.hpp"
#include "platform/render/DrawStats.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Sprites.hpp"

namespace {

class BackdropComposite : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        dr::Screen::SetSize(640, 360);
        MakeCamera()->backgroundColor = {0.1f, 0.3f, 0.5f, 1.f};
    }
    // A scrolling backdrop object with the layers given.
    dr::BackgroundPlayer* Backdrop(std::initializer_list<dr::BackgroundPlayer::Layer> layers) {
        auto* bg = dr::GameObject::Create("backdrop")->AddComponent<dr::BackgroundPlayer>();
        bg->mode = dr::BackgroundPlayer::Mode::Scroll;
        bg->layers = layers;
        return bg;
    }
    static dr::BackgroundPlayer::Layer Water() {
        return {dr::Sprites::Load("sprites/scenery/bg_water"), 0.f, dr::Color::White()};
    }
    static dr::BackgroundPlayer::Layer Rays() {
        return {dr::Sprites::Load("sprites/scenery/light_rays_0"), 0.02f, {1.f, 1.f, 1.f, 0.7f}};
    }
    // The frame at `time` of the backdrops drawn, and the pixels it blended.
    SDL_Surface* Frame(std::initializer_list<dr::BackgroundPlayer*> backdrops, float time,
                       double* blended) {
        for (dr::BackgroundPlayer* bg : backdrops)
            bg->time(time);
        dr::World::Get().Frame(1.f / 60.f);
        SDL_Surface* s = dr::RenderSystem::Get().RenderToSurface();
        *blended = dr::DrawStats::Current().blendedPixels;
        return s;
    }
    static bool Same(SDL_Surface* a, SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y) {
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            static_cast<std::size_t>(a->w) * 4) != 0)
                return false;
        }
        return true;
    }
};

TEST_F(BackdropComposite, IsThePictureOfTheTwoLayersAtEveryScroll) {
    // Apart: the rays on a backdrop of their own, which has no still layer under them.
    dr::BackgroundPlayer* water = Backdrop({Water()});
    dr::BackgroundPlayer* rays = Backdrop({Rays()});
    rays->sortingOrder = water->sortingOrder + 1;
    // A second of scrolling in uneven steps, and far into a run.
    for (const float time : {0.f, 0.37f, 1.f, 7.f, 250.5f}) {
        SCOPED_TRACE(time);
        double apartBlended = 0, togetherBlended = 0;
        water->gameObject().SetActive(true);
        rays->gameObject().SetActive(true);
        SDL_Surface* apart = Frame({water, rays}, time, &apartBlended);
        water->gameObject().SetActive(false);
        rays->gameObject().SetActive(false);
        dr::BackgroundPlayer* both = Backdrop({Water(), Rays()});
        SDL_Surface* together = Frame({both}, time, &togetherBlended);
        both->gameObject().SetActive(false);
        EXPECT_TRUE(Same(apart, together));
        // The rays blended a good part of a screen; one copy of both blends nothing.
        EXPECT_GT(apartBlended, 0.2 * 640 * 360);
        EXPECT_EQ(togetherBlended, 0.0);
        SDL_FreeSurface(apart);
        SDL_FreeSurface(together);
    }
}

TEST_F(BackdropComposite, ABaseOfMoreThanOneColourARowIsDrawnAsUsual) {
    // The far reef as the still layer: its rows are not one colour, nor opaque all across.
    const dr::BackgroundPlayer::Layer reef{dr::Sprites::Load("sprites/scenery/bg_far_reef"), 0.f,
                                           dr::Color::White()};
    dr::BackgroundPlayer* base = Backdrop({reef});
    dr::BackgroundPlayer* rays = Backdrop({Rays()});
    rays->sortingOrder = base->sortingOrder + 1;
    double apartBlended = 0, togetherBlended = 0;
    SDL_Surface* apart = Frame({base, rays}, 3.f, &apartBlended);
    base->gameObject().SetActive(false);
    rays->gameObject().SetActive(false);
    SDL_Surface* together = Frame({Backdrop({reef, Rays()})}, 3.f, &togetherBlended);
    EXPECT_TRUE(Same(apart, together));
    EXPECT_EQ(togetherBlended, apartBlended);
    SDL_FreeSurface(apart);
    SDL_FreeSurface(together);
}

}  // namespace
