// The pieces of an exploded sprite, drawn where they were cut, show the sprite itself.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "SliceTestSupport.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/services/Random.hpp"
#include "platform/slicing/SpriteSlicer.hpp"

namespace {

// About one texel per screen pixel, as the game's sprites are drawn.
constexpr int kW = 512, kH = 256;

// A texture whose four quarters differ, so a piece showing the wrong part is seen at once;
// optionally only inside an ellipse, clear around it.
std::shared_ptr<dr::Texture> QuarterTexture(bool ellipse) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 colours[4] = {
        SDL_MapRGBA(s->format, 255, 0, 0, 255), SDL_MapRGBA(s->format, 0, 255, 0, 255),
        SDL_MapRGBA(s->format, 0, 0, 255, 255), SDL_MapRGBA(s->format, 255, 255, 0, 255)};
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int quarter = (y < kH / 2 ? 0 : 2) + (x < kW / 2 ? 0 : 1);
            const float ex = (x + 0.5f - kW / 2.f) / (kW * 0.4f);
            const float ey = (y + 0.5f - kH / 2.f) / (kH * 0.45f);
            const bool inside = !ellipse || ex * ex + ey * ey <= 1.f;
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = inside ? colours[quarter] : SDL_MapRGBA(s->format, 0, 0, 0, 0);
        }
    }
    return std::make_shared<dr::Texture>("quarters", s);
}

std::vector<Uint32> Pixels(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

using slice_test::SliceTest;
using slice_test::View;

TEST_F(SliceTest, PiecesAtRestLookLikeTheSprite) {
    struct Case {
        const char* name;
        bool ellipse;
        bool trim;
    };
    const Case cases[] = {
        {"opaque rectangle", false, true},
        {"ellipse, cut along its opaque hull", true, true},
        {"ellipse, cut as a rectangle", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dr::World::Get().Reset();
        dr::Screen::SetSize(1280, 720);
        auto* cam = dr::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().position({0.f, 0.f, -10.f});
        cam->AddComponent<dr::Camera>()->backgroundColor = {0.f, 0.f, 0.f, 1.f};

        auto sprite = std::make_shared<dr::Sprite>();
        sprite->texture = QuarterTexture(c.ellipse);
        sprite->rect = {0.f, 0.f, static_cast<float>(kW), static_cast<float>(kH)};
        sprite->pixelsPerUnit = 64.f;  // 8 x 4 units
        auto* sr = dr::GameObject::Create("hull")->AddComponent<dr::SpriteRenderer>(sprite);
        sr->transform().rotation(glm::angleAxis(glm::radians(15.f), glm::vec3(0, 0, 1)));
        sr->flipX = true;
        // Still pieces: no gravity to inherit, no push, no spin.
        sr->gameObject().AddComponent<dr::Rigidbody2D>()->gravityScale(0.f);
        Frames(1);  // visibility is worked out by a frame
        const std::vector<Uint32> before = Pixels(dr::RenderSystem::Get().RenderToSurface());

        dr::Random::Seed(21);
        dr::SliceOptions options;
        options.cuts = 10;
        options.explosionForce = 0.f;
        options.maxSpin = 0.f;
        options.trimTransparent = c.trim;
        std::vector<dr::SpriteSliceResult> results;
        dr::SpriteSlicer::Explode(sr->gameObject(), options, results);
        ASSERT_EQ(results.size(), 1u);
        ASSERT_FALSE(sr->gameObject().activeSelf());
        float area = 0.f;
        for (const auto& piece : results[0].childObjects)
            area += std::abs(dr::SpriteSlicer::SignedArea(View(*piece).outline));
        if (c.ellipse && c.trim) {
            // The hull hugs the ellipse (8 x 4 units, 0.8 x 0.9 of it), well inside the sprite.
            const float ellipse = 3.14159265f * 3.2f * 1.8f;
            EXPECT_GT(area, ellipse * 0.97f);
            EXPECT_LT(area, ellipse * 1.03f);
        } else {
            EXPECT_NEAR(area, 32.f, 1e-3f);
        }
        Frames(1);
        const std::vector<Uint32> after = Pixels(dr::RenderSystem::Get().RenderToSurface());

        ASSERT_EQ(before.size(), after.size());
        const Uint32 background = before[0];
        std::size_t drawn = 0, holes = 0, shifted = 0, spilled = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] == background) {
                spilled += after[i] != background;
                continue;
            }
            ++drawn;
            if (after[i] == background) {
                ++holes;
            } else if (after[i] != before[i]) {
                ++shifted;  // a texel boundary rounded to the next pixel
            }
        }
        ASSERT_GT(drawn, 1000u);
        const double n = static_cast<double>(drawn);
        // No seams between the pieces and nothing of the sprite lost. Along the edge of an
        // ellipse, texel boundaries round to the next pixel either way; the pieces reach a hair
        // past the outline, so a pixel may spill there.
        EXPECT_LT(static_cast<double>(holes) / n, c.ellipse ? 0.015 : 0.0005);
        EXPECT_LT(static_cast<double>(spilled) / n, 0.015);
        EXPECT_LT(static_cast<double>(shifted) / n, 0.02);
    }
}
