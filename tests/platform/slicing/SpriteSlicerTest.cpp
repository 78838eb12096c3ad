// Exploding a sprite into physics pieces: shape, coverage, texture mapping, motion and
// repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "SliceTestSupport.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/ConvexDecomposition.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Random.hpp"
#include "platform/slicing/SpriteSlicer.hpp"

using namespace slice_test;

namespace {

// One way of placing a sprite before it is cut. The flips are set on the renderer while a negative
// scale mirrors through the transform, so the two reach the pieces by different routes and are
// covered separately.
struct ShapeCase {
    const char* name;
    int cuts;
    glm::vec2 pivot;
    bool flipX, flipY;
    float angle;  // degrees about z
    glm::vec3 scale;
};

}  // namespace

// Every piece is convex, lies inside the sprite, shows the part of the texture it came from,
// and together the pieces cover the sprite exactly once.
TEST_F(SliceTest, PiecesAreConvexTexturedAndCoverTheSprite) {
    const ShapeCase cases[] = {
        {"no cut", 0, {0.5f, 0.5f}, false, false, 0.f, {1, 1, 1}},
        {"one cut", 1, {0.5f, 0.5f}, false, false, 0.f, {1, 1, 1}},
        {"three cuts, off-centre pivot", 3, {0.25f, 0.5f}, false, false, 0.f, {1, 1, 1}},
        {"ten cuts, turned and scaled", 10, {0.5f, 0.f}, false, false, 30.f, {2, 0.5f, 1}},
        {"ten cuts, mirrored", 10, {0.3f, 0.7f}, true, false, 0.f, {1, 1, 1}},
        {"six cuts, upside down", 6, {0.5f, 0.5f}, true, true, -75.f, {1.5f, 1.5f, 1}},
        {"most cuts", 32, {0.5f, 0.5f}, false, false, 10.f, {1, 1, 1}},
        {"mirrored by its scale", 8, {0.6f, 0.4f}, false, true, 40.f, {-1.5f, 1, 1}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        dr::World::Get().Reset();
        // Seeding again for each case makes its cuts independent of how many random numbers the
        // earlier cases used, so adding or reordering rows does not change the others.
        dr::Random::Seed(11);
        dr::SpriteRenderer* sr = MakeSprite("hull", c.pivot);
        sr->flipX = c.flipX;
        sr->flipY = c.flipY;
        dr::Transform& t = sr->transform();
        t.position({3.f, -2.f, 0.5f});
        t.rotation(glm::angleAxis(glm::radians(c.angle), glm::vec3(0, 0, 1)));
        t.localScale(c.scale);

        std::vector<dr::SpriteSliceResult> results;
        // The sprite has to outlive this call, because each piece is checked against its
        // transform, flips and texture rect below.
        dr::SpriteSlicer::ExplodeSprite(sr->gameObject(), c.cuts, 8.f, false, results);
        ASSERT_EQ(results.size(), 1u);
        const auto& pieces = results[0].childObjects;
        // Each cut must split at least one piece, so three cuts give four pieces or more.
        EXPECT_GE(static_cast<int>(pieces.size()), c.cuts + 1);

        float area = 0.f;
        for (const auto& ref : pieces) {
            ASSERT_TRUE(ref);
            const PieceView piece = View(*ref);
            ASSERT_GE(piece.outline.size(), 3u);
            EXPECT_TRUE(dr::ConvexDecomposition::IsConvex(piece.outline.data(),
                                                          static_cast<int>(piece.outline.size())));
            // Outlines are in the piece's own space, with the scale left in its transform. That is
            // why the case scaled by 1.5 on both axes still expects a total of 2 and not 4.5.
            area += std::abs(dr::SpriteSlicer::SignedArea(piece.outline));
            ExpectDrawsItsPartOfTheSprite(*sr, *ref);
        }
        // A gap would lower the sum and an overlap would raise it. Together with the check that
        // each piece lies inside the sprite, the total of 2 x 1 = 2 shows that it is covered once.
        EXPECT_NEAR(area, kSpriteWidth * kSpriteHeight, 1e-3f);
    }
}

TEST_F(SliceTest, MoreCutsMakeMorePiecesAndTheDepthLimitStopsRecutting) {
    struct Case {
        int cuts;
        int depthLimit;
        int atLeast, atMost;
    };
    // Without a depth limit (-1), n straight cuts divide a convex shape into at most 1 + n(n + 1)
    // / 2 pieces: 7 for three cuts and 56 for ten. A limit of d lets a piece come from at most d
    // splits, so there can be no more than 2^d pieces: 2, 4 and 8.
    const Case cases[] = {
        {1, -1, 2, 2}, {2, -1, 3, 4}, {3, -1, 4, 7}, {10, -1, 11, 56},
        {10, 1, 2, 2}, {10, 2, 3, 4}, {10, 3, 4, 8}, {0, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cuts " + std::to_string(c.cuts) + ", depth " + std::to_string(c.depthLimit));
        // The count depends on whether the cuts cross inside the sprite, so many seeds are tried
        // and the bounds must hold for each one.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            dr::World::Get().Reset();
            dr::Random::Seed(seed);
            dr::SpriteRenderer* sr = MakeSprite("bomb");
            std::vector<dr::SpriteSliceResult> results;
            dr::SpriteSlicer::ExplodeSprite(sr->gameObject(), c.cuts, 5.f, false, results,
                                            c.depthLimit);
            ASSERT_EQ(results.size(), 1u);
            const int n = static_cast<int>(results[0].childObjects.size());
            EXPECT_GE(n, c.atLeast) << "seed " << seed;
            EXPECT_LE(n, c.atMost) << "seed " << seed;
        }
    }
}

// The pieces move away from the sprite's centre at the explosion's speed, on top of the speed
// the sprite had, and keep its body settings.
TEST_F(SliceTest, ForcePushesThePiecesOutward) {
    dr::Random::Seed(5);
    dr::SpriteRenderer* sr = MakeSprite("hull");
    sr->transform().position({1.f, 2.f, 0.f});
    auto* body = sr->gameObject().AddComponent<dr::Rigidbody2D>();
    // Without gravity the velocities stay constant, which the distance formula at the end relies
    // on.
    body->gravityScale(0.f);
    body->mass(2.f);
    body->velocity({1.f, 0.f});
    const glm::vec2 centre{1.f, 2.f};  // pivot in the middle

    std::vector<dr::SpriteSliceResult> results;
    dr::SliceOptions options;
    options.cuts = 10;
    options.explosionForce = 8.f;
    // No spin, so the pieces' motion comes from the push and the inherited velocity alone.
    options.maxSpin = 0.f;
    options.pieceLayer = dr::Layers::NameToLayer("Fragment0");  // pieces do not meet each other
    // A negative layer means that the pieces keep the sprite's own layer, so an unknown layer name
    // would otherwise go unnoticed and the pieces could collide.
    ASSERT_GE(options.pieceLayer, 0);
    dr::SpriteSlicer::Explode(sr->gameObject(), options, results);
    ASSERT_EQ(results.size(), 1u);
    // The force acts for the burst time and is divided by the mass to give a speed. Each piece
    // carries the full mass of 2, not a share of it, so they all get the same speed.
    const float speed = 8.f * dr::SliceOptions::kBurstSeconds / 2.f;  // on a mass of 2
    std::vector<float> startDistance;
    for (const auto& piece : results[0].childObjects) {
        auto* rb = piece->GetComponent<dr::Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->gravityScale(), 0.f);
        EXPECT_EQ(rb->mass(), 2.f);
        const glm::vec2 away = glm::vec2(piece->transform().position()) - centre;
        // The sprite's own velocity is taken off, leaving what the explosion added.
        const glm::vec2 push = rb->velocity() - glm::vec2(1.f, 0.f);
        EXPECT_NEAR(glm::length(push), speed, 1e-4f);
        // A positive dot product only shows that the push points outward; that it is straight is
        // shown by the distances after the frames have run.
        EXPECT_GT(glm::dot(push, away), 0.f);
        startDistance.push_back(glm::length(away));
    }
    // Watched from the sprite's own drift, every piece moves straight away from the centre.
    Frames(30);
    // Bodies advance in fixed steps, which need not end exactly where the 30 frames do, so the
    // elapsed time comes from the fixed clock.
    const float t = dr::Time::fixedTime();
    const glm::vec2 drift = centre + glm::vec2(1.f, 0.f) * t;
    for (std::size_t i = 0; i < startDistance.size(); ++i) {
        const auto& piece = results[0].childObjects[i];
        // The distance grows by the full speed x time only if the push points straight away from
        // the centre; a sideways part would make it fall short.
        const float d = glm::length(glm::vec2(piece->transform().position()) - drift);
        EXPECT_NEAR(d, startDistance[i] + speed * t, 0.02f) << piece->name;
    }
}

TEST_F(SliceTest, SameSeedSamePiecesOtherSeedOtherPieces) {
    // Flattens everything random about the pieces into one list: position, outline, velocity and
    // spin. The world and the generator are both reset on each run, so nothing carries over from
    // the previous one.
    const auto cut = [](std::uint64_t seed) {
        dr::World::Get().Reset();
        dr::Random::Seed(seed);
        dr::SpriteRenderer* sr = MakeSprite("hull");
        std::vector<dr::SpriteSliceResult> results;
        dr::SpriteSlicer::ExplodeSprite(sr->gameObject(), 10, 8.f, false, results);
        std::vector<glm::vec2> shape;
        for (const auto& piece : results[0].childObjects) {
            shape.push_back(glm::vec2(piece->transform().position()));
            const PieceView view = View(*piece);
            shape.insert(shape.end(), view.outline.begin(), view.outline.end());
            shape.push_back(view.velocity);
            // Spin is a single number, padded with a zero to fit the list of vectors.
            shape.push_back({view.spin, 0.f});
        }
        return shape;
    };
    // Compared without a tolerance, so the same seed must repeat the values exactly, and the
    // pieces must come in the same order.
    EXPECT_EQ(cut(42), cut(42));
    EXPECT_NE(cut(42), cut(43));
}

// What the caller gets back and what happens to the sprite that was cut.
TEST_F(SliceTest, ReportsThePiecesAndPutsTheSpriteAway) {
    struct Case {
        const char* name;
        bool destroy;
        int pieceLayer;
        bool withParent;
    };
    const Case cases[] = {
        {"kept, own layer", false, -1, false},
        {"destroyed, fragment layer", true, 20, false},
        {"kept, under a parent", false, 21, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dr::World::Get().Reset();
        dr::GameObject* block = dr::GameObject::Create("Block");
        block->transform().position({5.f, 0.f, 0.f});
        dr::SpriteRenderer* sr = MakeSprite("bomb");
        sr->gameObject().tag = "Bomb";
        sr->gameObject().layer = 8;
        sr->sortingOrder = 7;
        sr->transform().SetParent(&block->transform(), false);
        dr::GameObject* target = &sr->gameObject();
        // Taken before the cut so that it can tell later whether the object still exists, which
        // the raw pointer cannot.
        const dr::Ref<dr::GameObject> ref(target);

        std::vector<dr::SpriteSliceResult> results(1);  // appended to, not cleared
        dr::SliceOptions options;
        options.cuts = 3;
        options.destroySlicedObjects = c.destroy;
        options.pieceLayer = c.pieceLayer;
        options.parent = c.withParent ? &block->transform() : nullptr;
        dr::SpriteSlicer::Explode(*target, options, results);
        ASSERT_EQ(results.size(), 2u);
        // The new result follows the one already in the list. The sprite is still read in the loop
        // below, so even when it is to be destroyed it must last until the next frame.
        EXPECT_EQ(results[1].slicedObject.Get(), target);
        for (const auto& piece : results[1].childObjects) {
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->activeSelf());
            EXPECT_EQ(piece->tag, "Bomb");
            // With -1 the pieces take the sprite's layer, 8; otherwise they take the one asked
            // for.
            EXPECT_EQ(piece->layer, c.pieceLayer >= 0 ? c.pieceLayer : 8);
            // Pieces do not inherit the sprite's parent: it sits under the block in every case,
            // yet without the option they become roots.
            EXPECT_EQ(piece->transform().parent(), c.withParent ? &block->transform() : nullptr);
            const PieceView view = View(*piece);
            EXPECT_EQ(view.sortingOrder, 7);
            EXPECT_EQ(view.texture, sr->sprite->texture.get());
        }
        // A requested destruction has taken effect once this frame is over.
        Frames(1);
        if (c.destroy) {
            EXPECT_FALSE(ref);
        } else {
            ASSERT_TRUE(ref);
            EXPECT_FALSE(ref->activeSelf());
        }
    }
}

// A piece can be exploded again (no depth limit): its pieces cover it and keep the texture.
TEST_F(SliceTest, PiecesCanBeCutAgain) {
    dr::Random::Seed(3);
    dr::SpriteRenderer* sr = MakeSprite("hull", {0.4f, 0.6f});
    sr->transform().rotation(glm::angleAxis(glm::radians(20.f), glm::vec3(0, 0, 1)));
    std::vector<dr::SpriteSliceResult> results;
    dr::SpriteSlicer::ExplodeSprite(sr->gameObject(), 2, 5.f, false, results);
    ASSERT_EQ(results.size(), 1u);
    // This refers to the object itself and not to an entry of the list, so it stays valid when the
    // next call appends to the results and the vector reallocates.
    dr::GameObject& piece = *results[0].childObjects[0];
    const float pieceArea = std::abs(dr::SpriteSlicer::SignedArea(View(piece).outline));

    dr::SpriteSlicer::ExplodeSprite(piece, 4, 5.f, false, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(piece.activeSelf());
    float area = 0.f;
    for (const auto& sub : results[1].childObjects) {
        area += std::abs(dr::SpriteSlicer::SignedArea(View(*sub).outline));
        // Compared with the original sprite, not with the piece that was cut, so an error in
        // texture mapping from either round would show.
        ExpectDrawsItsPartOfTheSprite(*sr, *sub);
    }
    EXPECT_GE(results[1].childObjects.size(), 5u);
    EXPECT_NEAR(area, pieceArea, 1e-3f);
}

TEST_F(SliceTest, NothingToCutLeavesTheObjectAlone) {
    struct Case {
        const char* name;
        bool renderer;
        float width;
    };
    const Case cases[] = {{"no renderer", false, 64.f}, {"empty sprite", true, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dr::World::Get().Reset();
        dr::GameObject* go = dr::GameObject::Create("plain");
        if (c.renderer) {
            auto* sr = go->AddComponent<dr::SpriteRenderer>(MakeSpriteAsset());
            // The asset is a fresh sprite, so emptying its rect affects this case only.
            sr->sprite->rect.w = c.width;
        }
        std::vector<dr::SpriteSliceResult> results;
        dr::SpriteSlicer::ExplodeSprite(*go, 3, 5.f, true, results);
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(go->activeSelf());
        // The object is still the only root, so no pieces were left behind in the world.
        EXPECT_EQ(dr::World::Get().RootTransforms().size(), 1u);
    }
}

// A concave outline given by the collider is cut into convex pieces that cover it.
TEST_F(SliceTest, ColliderOutlineCanBeCut) {
    dr::Random::Seed(9);
    dr::SpriteRenderer* sr = MakeSprite("shark");
    // An L inside the sprite's 2 x 1 rectangle: area 1.5.
    SetColliderOutline(
        sr->gameObject(),
        {{-1.f, -0.5f}, {1.f, -0.5f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 0.5f}, {-1.f, 0.5f}});
    dr::SliceOptions options;
    options.cuts = 5;
    options.useColliderOutline = true;
    std::vector<dr::SpriteSliceResult> results;
    dr::SpriteSlicer::Explode(sr->gameObject(), options, results);
    ASSERT_EQ(results.size(), 1u);
    float area = 0.f;
    for (const auto& piece : results[0].childObjects) {
        const PieceView view = View(*piece);
        // The L has an inward corner at (0, 0), so a piece containing that corner in its interior
        // angle would fail here; the outline has to be split there whatever the random cuts do.
        EXPECT_TRUE(dr::ConvexDecomposition::IsConvex(view.outline.data(),
                                                      static_cast<int>(view.outline.size())));
        area += std::abs(dr::SpriteSlicer::SignedArea(view.outline));
        ExpectDrawsItsPartOfTheSprite(*sr, *piece);
    }
    // The lower half is 2 x 0.5 and the upper left part 1 x 0.5, which makes 1.5. Cutting the
    // sprite's rectangle instead of the collider would give 2.
    EXPECT_NEAR(area, 1.5f, 1e-3f);
}
