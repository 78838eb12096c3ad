// The outline cut from a sprite: the convex hull of its opaque texels, holding every one of them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/render/Sprite.hpp"
#include "platform/render/Texture.hpp"
#include "platform/slicing/ConvexCut.hpp"
#include "platform/slicing/OpaqueHull.hpp"

namespace {

using Shape = std::function<bool(float u, float v)>;  // texel centre in 0..1, v down

// Builds a texture by asking the predicate about each texel's centre, so one shape works at
// different sizes. The surface is handed to the texture and is not freed here.
std::shared_ptr<dr::Texture> Paint(int w, int h, const Shape& opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found with byte arithmetic
        // before the cast to 32-bit texels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const bool on =
                opaque((x + 0.5f) / static_cast<float>(w), (y + 0.5f) / static_cast<float>(h));
            row[x] =
                on ? SDL_MapRGBA(s->format, 200, 90, 20, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 0);
        }
    }
    return std::make_shared<dr::Texture>("hull_test", s);
}

// Takes the cross product of each edge with the vector to the point; on a counter-clockwise hull a
// negative value means outside. The small tolerance accepts points on an edge. An empty hull would
// accept every point, so the caller checks the corner count first.
bool Inside(const std::vector<glm::vec2>& hull, glm::vec2 p) {
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-5f) return false;
    }
    return true;
}

}  // namespace

TEST(OpaqueHull, HoldsEveryOpaqueTexelAndLittleElse) {
    struct Case {
        const char* name;
        Shape opaque;
        float area;  // of the shape, in the sprite's 4 x 2 units; 0 = the whole rectangle is cut
    };
    const float pi = 3.14159265f;
    // The disc's radius is 0.24 of the 4-unit width, 0.96 units, and v is halved because the
    // height is 2 units. The diamond's half-diagonals are 0.225 x 4 and 0.45 x 2, both 0.9 units,
    // giving an area of 2 x 0.9 x 0.9 = 1.62.
    const Case cases[] = {
        {"disc", [](float u, float v) { return std::hypot(u - 0.5f, (v - 0.5f) * 0.5f) < 0.24f; },
         pi * 0.96f * 0.96f},
        {"diamond, off centre",
         [](float u, float v) { return std::abs(u - 0.4f) * 2.f + std::abs(v - 0.5f) < 0.45f; },
         2.f * (0.225f * 4.f) * (0.45f * 2.f)},
        {"all opaque", [](float, float) { return true; }, 0.f},
        {"all clear", [](float, float) { return false; }, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dr::Sprite sprite;
        sprite.texture = Paint(200, 100, c.opaque);
        sprite.rect = {0.f, 0.f, 200.f, 100.f};
        // The sprite is 4 x 2 units, so this pivot lies 1 unit from the left and 1 unit from the
        // bottom, which is why the texel positions below subtract 1 on both axes.
        sprite.pivot = {0.25f, 0.5f};
        sprite.pixelsPerUnit = 50.f;
        const std::vector<glm::vec2> hull = dr::OpaqueHull(sprite);
        if (c.area == 0.f) {
            EXPECT_TRUE(hull.empty());
            continue;
        }
        ASSERT_GE(hull.size(), 3u);
        EXPECT_LE(hull.size(), static_cast<std::size_t>(dr::kMaxHullCorners) + 4);
        const float area = dr::PolygonArea(hull.data(), static_cast<int>(hull.size()));
        EXPECT_GT(area, 0.f);  // counter-clockwise
        EXPECT_GT(area, c.area * 0.98f);
        EXPECT_LT(area, c.area * 1.06f);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Clear texels may fall on either side of the hull, so they prove nothing. Texel
                // (0, 0), for example, maps to (-0.99, 0.99).
                if (sprite.texture->GetPixel(x, y).a <= 0.f) continue;
                // Texel centre in the sprite's units around its pivot (y up).
                const glm::vec2 p{(x + 0.5f) / 50.f - 1.f, (100 - y - 0.5f) / 50.f - 1.f};
                ASSERT_TRUE(Inside(hull, p)) << "texel " << x << "," << y;
            }
        }
        // The same region again comes from the cache: the same corners.
        EXPECT_EQ(dr::OpaqueHull(sprite), hull);
    }
}
