// Strips of scenery laid end to end meet without a gap at any drawn size: a copy rasterised at
// the drawn size once came out a few pixels short on its long side, and the background showed
// through at every join.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "RenderFixture.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/render/Textures.hpp"

namespace {

constexpr int kWidth = 640, kHeight = 360;  // 36 pixels a world unit

class TileJoin : public RenderTest {
  protected:
    // The background pixel: a colour none of the artwork has.
    static bool Background(SDL_Surface* s, int x, int y) {
        Uint32 p;
        SDL_memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        return r > 215 && g < 40 && b > 215;
    }
};

TEST_F(TileJoin, StripsMeetEdgeToEdgeAtEveryScale) {
    int checkedRows = 0;
    for (const char* strip : {"sprites/scenery/floor_sand", "sprites/scenery/sea_surface"}) {
        // A few dozen sizes, so both roundings of the short side come up.
        for (int step = 0; step < 24; ++step) {
            const float scale = 0.2f + 0.0037f * static_cast<float>(step);
            SCOPED_TRACE(strip);
            SCOPED_TRACE(scale);
            dr::World::Get().Reset();
            dr::Textures::Clear();  // every size rasterised afresh
            dr::Screen::SetSize(kWidth, kHeight);
            MakeCamera()->backgroundColor = {1.f, 0.f, 1.f, 1.f};
            const dr::SpritePtr sprite = dr::Sprites::Load(strip);
            ASSERT_TRUE(sprite && sprite->texture);
            const float tile = sprite->worldSize().x * scale;
            for (int i = -1; i <= 1; ++i) {
                auto* go = dr::GameObject::Create("Tile");
                // Off the pixel grid, as a scrolling strip is.
                go->transform().position({static_cast<float>(i) * tile + 0.013f, 0.f, 0.f});
                go->transform().localScale({scale, scale, 1.f});
                go->AddComponent<dr::SpriteRenderer>(sprite);
            }
            dr::World::Get().Frame(1.f / 60.f);
            SDL_Surface* shot = dr::RenderSystem::Get().RenderToSurface();
            ASSERT_NE(shot, nullptr);
            const float ppu = static_cast<float>(kHeight) / 10.f;
            const int left = static_cast<int>(std::ceil(kWidth / 2.f - 1.5f * tile * ppu)) + 1;
            const int right = static_cast<int>(std::floor(kWidth / 2.f + 1.5f * tile * ppu)) - 2;
            const int joins[2] = {static_cast<int>(std::lround(kWidth / 2.f - 0.5f * tile * ppu)),
                                  static_cast<int>(std::lround(kWidth / 2.f + 0.5f * tile * ppu))};
            auto nearJoin = [&](int x) {
                return std::abs(x - joins[0]) <= 12 || std::abs(x - joins[1]) <= 12;
            };
            for (int y = 0; y < shot->h; ++y) {
                // Rows the artwork covers all across away from the joins must be covered at the
                // joins too.
                bool covered = true;
                for (int x = left; x <= right && covered; ++x)
                    covered = nearJoin(x) || !Background(shot, x, y);
                if (!covered) continue;
                ++checkedRows;
                for (int x = left; x <= right; ++x) {
                    if (Background(shot, x, y)) {
                        ADD_FAILURE() << "background at (" << x << ", " << y << ")";
                        break;
                    }
                }
            }
            SDL_FreeSurface(shot);
        }
    }
    // Each strip has opaque rows at every size.
    EXPECT_GT(checkedRows, 48 * 8);
}

}  // namespace
