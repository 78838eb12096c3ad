/*
 * Compares RectBounds and BoxBounds with a plain reference that transforms corners one at a time,
 * and asks for identical bytes, not close values. Seeded random placements supply the matrices, so
 * a failing index can be reached again. The sprite test then uses RectBounds itself as the
 * expected value, so it checks that a renderer's kept box follows its inputs and leaves the
 * arithmetic to the first test.
 */
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.hpp"
#include "platform/render/CornerBounds.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/services/Random.hpp"

namespace {

// Bit for bit, signed zeros included.
bool Same(const dr::Bounds& a, const dr::Bounds& b) {
    // Float comparison would call 0 and -0 equal, which memcmp does not. This works only while
    // Bounds consists of plain values without padding, as padding bytes would be compared too.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The plain way: every corner through glm, the box grown corner by corner.
dr::Bounds Grown(const glm::mat4& m, const glm::vec3* corners, int n) {
    // The box starts as a point at the first corner, so n must be at least 1. Starting from an
    // empty box at the origin would pull the origin into the result.
    dr::Bounds b(glm::vec3(m * glm::vec4(corners[0], 1.f)), glm::vec3(0.f));
    for (int i = 1; i < n; ++i)
        b.Encapsulate(glm::vec3(m * glm::vec4(corners[i], 1.f)));
    return b;
}

glm::mat4 RandomPlacement() {
    // Depth, and the angle below, are exactly zero in part of the draws, so flat, unrotated
    // placements are covered beside the general ones.
    const glm::vec3 p{dr::Random::Range(-20.f, 20.f), dr::Random::Range(-20.f, 20.f),
                      dr::Random::Range(0, 2) == 0 ? 0.f : dr::Random::Range(-5.f, 5.f)};
    const float angle = dr::Random::Range(0, 2) == 0 ? 0.f : dr::Random::Range(-3.f, 3.f);
    // Negative scales mirror the shape, so a corner that was the minimum can become the maximum
    // after the transform.
    const glm::vec3 s{dr::Random::Range(-3.f, 3.f), dr::Random::Range(-3.f, 3.f), 1.f};
    // Applied from right to left: scale first, then rotation about z, then the move.
    return glm::translate(glm::mat4(1.f), p) *
           glm::mat4_cast(glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f))) *
           glm::scale(glm::mat4(1.f), s);
}

using CornerBounds = RenderTest;

TEST_F(CornerBounds, RectanglesAndBoxesMatchCornerByCornerGrowth) {
    dr::Random::Seed(11);
    for (int i = 0; i < 400; ++i) {
        const glm::mat4 m = RandomPlacement();
        // At multiples of 7 the right edge is -0, and at multiples of 5 the lower edge is 0, so
        // the signed-zero results are tested too; i = 35 has both.
        const float x0 = dr::Random::Range(-2.f, 0.f), x1 = i % 7 == 0 ? -0.f : x0 + 1.5f;
        const float y0 = i % 5 == 0 ? 0.f : dr::Random::Range(-2.f, 0.f), y1 = y0 + 0.75f;
        const glm::vec3 rect[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        EXPECT_TRUE(Same(dr::RectBounds(m, x0, x1, y0, y1), Grown(m, rect, 4))) << "rect " << i;

        const glm::vec3 mn{x0, y0, dr::Random::Range(-1.f, 0.f)}, mx{x1, y1, 0.5f};
        // The bits of c pick the corner: c = 5 is binary 101, so x and z come from the maximum and
        // y from the minimum.
        glm::vec3 box[8];
        for (int c = 0; c < 8; ++c)
            box[c] = {(c & 1) ? mx.x : mn.x, (c & 2) ? mx.y : mn.y, (c & 4) ? mx.z : mn.z};
        EXPECT_TRUE(Same(dr::BoxBounds(m, mn, mx), Grown(m, box, 8))) << "box " << i;
    }
}

// A sprite's box is kept between frames; it still follows its parent, a flip, a sprite swap and a
// sprite changed in place.
TEST_F(CornerBounds, SpriteBoxFollowsParentAndSpriteChanges) {
    auto* parent = dr::GameObject::Create("Block");
    auto* go = dr::GameObject::Create("Coin", &parent->transform());
    go->transform().localScale({100.f, 100.f, 1.f});
    auto* r = go->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
    // Reads the sprite afresh at each call, so it follows swaps and edits. It leaves flipX out on
    // purpose, which the flip check depends on.
    auto expected = [&] {
        const dr::Sprite& s = *r->sprite;
        const glm::vec2 size = s.worldSize();
        const float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
        return dr::RectBounds(go->transform().localToWorldMatrix(), x0, x0 + size.x, y0,
                              y0 + size.y);
    };
    EXPECT_TRUE(Same(r->bounds(), expected()));
    parent->transform().localPosition({2.f, 0.f, 0.f});
    EXPECT_TRUE(Same(r->bounds(), expected()));
    // The sprite is edited through the same pointer, so comparing pointers alone would not notice
    // that the box is stale.
    r->sprite->pivot = {0.f, 1.f};
    EXPECT_TRUE(Same(r->bounds(), expected()));
    r->sprite->pixelsPerUnit *= 2.f;
    EXPECT_TRUE(Same(r->bounds(), expected()));
    r->flipX = true;
    const dr::Bounds flipped = r->bounds();
    // With the pivot at x = 0 the plain box runs from 0 to the width and the mirrored one from
    // minus the width to 0. A centred pivot would make the two coincide.
    EXPECT_FALSE(Same(flipped, expected())) << "the mirrored box lies on the pivot's other side";
    r->flipX = false;
    EXPECT_TRUE(Same(r->bounds(), expected()));
    // A copy, so that this time the pointer changes as well as the contents.
    auto wide = std::make_shared<dr::Sprite>(*r->sprite);
    wide->rect.w *= 3.f;
    r->sprite = wide;
    EXPECT_TRUE(Same(r->bounds(), expected()));
    // The object's scale of 100 multiplies the sprite's own world width.
    EXPECT_NEAR(r->bounds().size.x, wide->worldSize().x * 100.f, 1e-3f);
}

}  // namespace
