// Layer matrix and circle queries.
#include "PhysicsTestSupport.hpp"

using namespace physics_test;
using dr::RigidbodyType2D;

// A true result means the pair is ignored, so the expected false for Fragment0 and the floor says
// that they do meet, as layer 0 does with itself.
TEST_F(PhysicsTest, FragmentLayersMeetOnlyTheFloorByDefault) {
    dr::PhysicsSystem::Get();
    const int fragment0 = dr::Layers::NameToLayer("Fragment0");
    const int fragment9 = dr::Layers::NameToLayer("Fragment9");
    const int floor = dr::Layers::NameToLayer("Floor");
    // The number is pinned because the layer matrix test passes 20 directly as this layer; the
    // floor only needs a valid index.
    ASSERT_EQ(fragment0, 20);
    ASSERT_EQ(fragment9, 29);
    ASSERT_GE(floor, 0);
    EXPECT_FALSE(dr::Physics2D::GetIgnoreLayerCollision(fragment0, floor));
    EXPECT_TRUE(dr::Physics2D::GetIgnoreLayerCollision(fragment0, 0));
    EXPECT_TRUE(dr::Physics2D::GetIgnoreLayerCollision(fragment0, fragment9));
    EXPECT_TRUE(dr::Physics2D::GetIgnoreLayerCollision(0, fragment9));
    EXPECT_FALSE(dr::Physics2D::GetIgnoreLayerCollision(0, 0));
}

// Two overlapping pairs, 3 units apart in y so that they cannot mix, check a dynamic and a
// kinematic body side by side. Centres 0.5 apart leave unit boxes overlapping by 0.5, and triggers
// without gravity stay put, so each later enter or exit comes from layers alone.
TEST_F(PhysicsTest, LayerMatrixIsHonouredAndCanChangeAtRunTime) {
    ContactRecorder* piece = Box("piece", {0, 0});
    Body(piece, RigidbodyType2D::Dynamic);
    ContactRecorder* kinematicPiece = Box("kpiece", {0, 3});
    Body(kinematicPiece, RigidbodyType2D::Kinematic);
    ContactRecorder* sub = Box("sub", {0.5f, 0});
    Box("rock", {0.5f, 3});
    Step();
    ASSERT_EQ(piece->enters.size(), 1u);
    ASSERT_EQ(kinematicPiece->enters.size(), 1u);

    // Moving to a fragment layer at run time takes the pieces out of play.
    piece->gameObject().layer = dr::Layers::NameToLayer("Fragment0");
    kinematicPiece->gameObject().layer = dr::Layers::NameToLayer("Fragment0");
    Step(2);
    EXPECT_EQ(piece->exits.size(), 1u);
    EXPECT_EQ(kinematicPiece->exits.size(), 1u);
    // Sampled after the exit has arrived, so one more step would show a stay that still leaks
    // through.
    const int stays = sub->stays;
    Step();
    EXPECT_EQ(sub->stays, stays);

    // Nothing moves and no layer is reassigned here: changing the matrix must itself start the
    // contact within one step. The recorders accumulate, hence 2 enters in total.
    dr::Physics2D::IgnoreLayerCollision(0, 20, false);
    Step();
    EXPECT_EQ(piece->enters.size(), 2u);
    EXPECT_EQ(kinematicPiece->enters.size(), 2u);
    dr::Physics2D::IgnoreLayerCollision(0, 20, true);
    Step();
    EXPECT_EQ(piece->exits.size(), 2u);
    EXPECT_EQ(kinematicPiece->exits.size(), 2u);
}

// No step runs before the queries, so they must find colliders that have just been created.
TEST_F(PhysicsTest, OverlapCircleHonoursTheMaskAndFindsTriggers) {
    dr::Layers::Define(9, "Enemy");
    ContactRecorder* shark = Box("shark", {3, 0});
    shark->gameObject().layer = 9;
    Body(shark, RigidbodyType2D::Kinematic);
    Box("coin", {-3, 0});
    const std::uint32_t enemies = dr::Layers::GetMask({"Enemy"});

    struct Case {
        glm::vec2 at;
        float radius;
        std::uint32_t mask;
        const char* expected;  // nullptr: nothing
    };
    const Case cases[] = {
        {{3, 0}, 0.1f, enemies, "shark"},
        {{2.1f, 0}, 0.5f, enemies, "shark"},  // reaches past the edge at 2.5
        {{2.1f, 0}, 0.3f, enemies, nullptr},  // stops short
        {{-3, 0}, 0.5f, enemies, nullptr},    // the coin is on another layer
        {{-3, 0}, 0.5f, dr::Physics2D::DefaultRaycastLayers, "coin"},
        {{0, 0}, 0.5f, dr::Physics2D::AllLayers, nullptr},
    };
    for (const Case& c : cases) {
        dr::Collider2D* hit = dr::Physics2D::OverlapCircle(c.at, c.radius, c.mask);
        if (c.expected) {
            // Must be an assertion that ends the test, since the next line dereferences the hit.
            ASSERT_NE(hit, nullptr) << c.at.x << " r" << c.radius;
            EXPECT_EQ(hit->name(), c.expected);
        } else {
            EXPECT_EQ(hit, nullptr) << c.at.x << " r" << c.radius;
        }
    }
}

// The notch query at the end tells the L from its convex hull: the hull's edge x + y = 3 passes
// about 0.14 from (1.6, 1.6), within the radius of 0.2.
TEST_F(PhysicsTest, OverlapCircleAllListsEachColliderOnceIntoTheCallersBuffer) {
    dr::GameObject* lShape = Make("wall", {0, 0});
    // Concave: two convex pieces, both under the circle, still listed once.
    lShape->AddComponent<dr::PolygonCollider2D>()->points(
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Box("a", {5, 0});
    Box("b", {5.5f, 0});
    std::vector<dr::Collider2D*> out;
    // Room for more than the two hits expected at most, so an unchanged data pointer shows that
    // the queries did not reallocate.
    out.reserve(8);
    const auto* buffer = out.data();
    EXPECT_EQ(dr::Physics2D::OverlapCircleAll({1, 1}, 0.8f, dr::Physics2D::AllLayers, out), 1);
    // The circle spans x 4.75 to 5.75 and reaches both boxes. The count is 2, not 3, because the
    // wall found by the previous call is not carried over.
    EXPECT_EQ(dr::Physics2D::OverlapCircleAll({5.25f, 0}, 0.5f, dr::Physics2D::AllLayers, out), 2);
    EXPECT_EQ(out.data(), buffer);
    EXPECT_EQ(dr::Physics2D::OverlapCircleAll({20, 0}, 1.f, dr::Physics2D::AllLayers, out), 0);
    // The notch of the L is empty.
    EXPECT_EQ(dr::Physics2D::OverlapCircle({1.6f, 1.6f}, 0.2f, dr::Physics2D::AllLayers), nullptr);
}

TEST_F(PhysicsTest, QueriesSeeCollidersMovedByTheLastStepOrByASync) {
    ContactRecorder* coin = Box("coin", {0, 0});
    EXPECT_NE(dr::Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);  // new colliders at once
    coin->transform().position({4, 0, 0});
    // No step follows the move, so this call alone has to bring the new position to the queries;
    // the old place must then be empty as well.
    dr::Physics2D::SyncTransforms();
    EXPECT_EQ(dr::Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
    EXPECT_NE(dr::Physics2D::OverlapCircle({4, 0}, 0.1f), nullptr);
}
