// Bodies: gravity, forces, constraints, write-back to the transform, shapes joining bodies.
#include "PhysicsTestSupport.hpp"

#include <cmath>

using namespace physics_test;
using dr::RigidbodyType2D;

namespace {

// The transform is placed before the components go on, so the body begins at the given point. The
// box keeps its default size, one unit high, which the resting height in the floor test depends
// on.
dr::Rigidbody2D* FreeBody(glm::vec2 at, float gravityScale) {
    dr::GameObject* go = dr::GameObject::Create("body");
    go->transform().position(glm::vec3(at, 0.f));
    go->AddComponent<dr::BoxCollider2D>();
    auto* rb = go->AddComponent<dr::Rigidbody2D>();
    rb->gravityScale(gravityScale);
    return rb;
}

}  // namespace

TEST_F(PhysicsTest, GravityScaleSetsTheFall) {
    struct Case {
        float scale;
        float velocityAfterOneSecond;
    };
    // Fifty steps of 0.02 s make one second, so the expected speed is 9.81 times the scale: 1.5
    // gives -14.715.
    for (Case c : {Case{1.f, -9.81f}, Case{1.5f, -14.715f}, Case{0.f, 0.f}}) {
        // Each case gets an empty world, so the body of the case before cannot take part; its
        // pointer must not be used after this.
        dr::World::Get().Reset();
        dr::Rigidbody2D* rb = FreeBody({0, 10}, c.scale);
        Step(50);
        EXPECT_NEAR(rb->velocity().y, c.velocityAfterOneSecond, 1e-3f) << c.scale;
        // The transform follows the body.
        EXPECT_FLOAT_EQ(rb->transform().position().y, rb->position().y);
        if (c.scale == 0.f) {
            EXPECT_FLOAT_EQ(rb->position().y, 10.f);
        }
    }
}

TEST_F(PhysicsTest, SwitchingGravityOnWakesABodyThatHungStill) {
    dr::Rigidbody2D* rb = FreeBody({0, 0}, 0.f);
    Step(100);  // long enough to fall asleep, if bodies could
    rb->gravityScale(1.f);
    // A velocity of zero gives no push of its own, so a drop in the next five steps can only come
    // from the gravity switched on above.
    rb->velocity({0, 0});
    Step(5);
    EXPECT_LT(rb->position().y, 0.f);
}

TEST_F(PhysicsTest, ForcesImpulsesAndTorque) {
    dr::Rigidbody2D* rb = FreeBody({0, 0}, 1.f);
    rb->mass(2.f);
    // A continuous force of m·g upwards holds the body against gravity for one step.
    rb->AddForce({0, 2.f * 9.81f});
    Step();
    // Without the force, one step of gravity would leave -9.81 * 0.02 = -0.196, far outside the
    // tolerance.
    EXPECT_NEAR(rb->velocity().y, 0.f, 1e-4f);

    // With gravity off, only the impulse acts: 4 / 2 = 2 at once. Taken as a continuous force it
    // would give just 4 / 2 * 0.02 = 0.04.
    rb->gravityScale(0.f);
    rb->AddForce({4.f, 0}, dr::ForceMode2D::Impulse);  // Δv = J / m
    Step();
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-4f);

    // Pushing off centre spins the body, pushing through the centre does not.
    EXPECT_NEAR(rb->angularVelocity(), 0.f, 1e-4f);
    // The centre is read here because the impulse has set the body moving. Pushing up half a unit
    // to its right gives a counterclockwise, so positive, spin.
    const glm::vec2 c = rb->worldCenterOfMass();
    rb->AddForceAtPosition({0, 10.f}, c + glm::vec2(0.5f, 0));
    Step();
    EXPECT_GT(rb->angularVelocity(), 0.f);
    const float spin = rb->angularVelocity();
    rb->AddTorque(-50.f);
    Step();
    EXPECT_LT(rb->angularVelocity(), spin);
}

TEST_F(PhysicsTest, DynamicBodyWritesBackPositionAndRotationThroughItsParent) {
    dr::GameObject* block = dr::GameObject::Create("block");
    block->transform().position({10, 0, 3});
    dr::GameObject* piece = dr::GameObject::Create("piece", &block->transform());
    piece->transform().localPosition({1, 0, 0});
    piece->AddComponent<dr::BoxCollider2D>();
    auto* rb = piece->AddComponent<dr::Rigidbody2D>();
    // Angles are in degrees: 90 a second for 50 steps of 0.02 s ends at 90. Drag is set to zero
    // because any damping would leave the turn short.
    rb->angularVelocity(90.f);
    rb->angularDrag(0.f);
    Step(50);
    const glm::vec3 world = piece->transform().position();
    EXPECT_NEAR(world.x, 11.f, 1e-4f);
    EXPECT_NEAR(world.y, rb->position().y, 1e-4f);
    EXPECT_NEAR(world.z, 3.f, 1e-4f);  // z is kept
    EXPECT_NEAR(piece->transform().eulerAngles().z, 90.f, 0.05f);
    // Moving the parent carries the body along, as a teleport.
    block->transform().position({20, 0, 3});
    Step();
    // The body is asked, not the transform: the transform would show 20 + 1 = 21 through its
    // parent even if the body had stayed behind.
    EXPECT_NEAR(rb->position().x, 21.f, 1e-3f);
}

TEST_F(PhysicsTest, ConstraintsAndMovePosition) {
    dr::Rigidbody2D* rb = FreeBody({0, 0}, 1.f);
    // Gravity pulls on the frozen y and the torque below on the frozen rotation, while x stays
    // free: 1 * 10 * 0.02 = 0.2.
    rb->constraints(dr::RigidbodyConstraints2D::FreezePositionY |
                    dr::RigidbodyConstraints2D::FreezeRotation);
    rb->velocity({1.f, 0});
    rb->AddTorque(100.f);
    Step(10);
    EXPECT_FLOAT_EQ(rb->position().y, 0.f);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(rb->rotation(), 0.f);

    dr::GameObject* go = dr::GameObject::Create("mover");
    go->AddComponent<dr::BoxCollider2D>();
    auto* kin = go->AddComponent<dr::Rigidbody2D>();
    kin->bodyType(RigidbodyType2D::Kinematic);
    // The target is 5 units away and must be reached within one step of 0.02 s, a speed of 250;
    // any of it left over would carry the body on.
    kin->MovePosition({3, 4});
    Step();
    EXPECT_NEAR(go->transform().position().x, 3.f, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 4.f, 1e-4f);
    EXPECT_NEAR(glm::length(kin->velocity()), 0.f, 1e-5f);  // only for that step
}

TEST_F(PhysicsTest, CollidersJoinTheNearestBodyAndLeaveItWhenItGoes) {
    dr::GameObject* go = dr::GameObject::Create("thing");
    go->transform().position({0, 5, 0});
    auto* box = go->AddComponent<dr::BoxCollider2D>();
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);  // static for now

    // The collider was already static in the world, so adding a body later must move its shape
    // over to that body.
    auto* rb = go->AddComponent<dr::Rigidbody2D>();
    Step(10);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_LT(go->transform().position().y, 5.f);

    // Only the component goes, the object and its collider stay. The height is noted at once, and
    // five more steps would lower it if the shape still belonged to a falling body.
    dr::DestroyImmediate(rb);
    const float y = go->transform().position().y;
    Step(5);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(go->transform().position().y, y);
}

TEST_F(PhysicsTest, SolidBodiesCollideWithTheFloorAndRest) {
    dr::GameObject* floor = dr::GameObject::Create("floor");
    floor->layer = dr::PhysicsSystem::kFloorLayer;
    floor->AddComponent<dr::BoxCollider2D>()->size = {20, 1};
    dr::Rigidbody2D* rb = FreeBody({0, 3}, 1.f);
    rb->gameObject().AddComponent<ContactRecorder>();
    // Falling 2 units takes about 0.64 s, so 3 s leave ample time to settle. A contact that broke
    // and formed again while resting would list the floor twice.
    Step(150);
    EXPECT_NEAR(rb->position().y, 1.f, 0.05f);  // resting on the floor's top at 0.5
    EXPECT_EQ(rb->GetComponent<ContactRecorder>()->enters, std::vector<std::string>{"floor"});
}

TEST_F(PhysicsTest, TransformScaleScalesTheShape) {
    ContactRecorder* sub = Box("sub", {0, 0});
    Body(sub, RigidbodyType2D::Dynamic);
    // A unit box at 1.4 begins at 0.9, clear of the other's right edge at 0.5.
    ContactRecorder* far = Box("far", {1.4f, 0});
    Step();
    EXPECT_TRUE(sub->enters.empty());
    far->transform().localScale({2, 2, 1});  // now reaches from 0.4 to 2.4
    Step();
    EXPECT_EQ(sub->enters, std::vector<std::string>{"far"});
    const dr::Bounds b = far->GetComponent<dr::BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.min().x, 0.4f, 1e-5f);
    EXPECT_NEAR(b.size.y, 2.f, 1e-5f);
}

TEST_F(PhysicsTest, ColliderBoundsFollowOffsetRotationAndCircleRadius) {
    dr::GameObject* go = Make("c", {2, 3});
    auto* circle = go->AddComponent<dr::CircleCollider2D>();
    circle->radius = 1.f;
    circle->offset = {1, 0};
    // Turned by 90 degrees the offset (1, 0) becomes (0, 1), so the centre is (2, 3) + (0, 1) =
    // (2, 4). No step is run: the bounds must follow the transform as it stands now.
    go->transform().eulerAngles({0, 0, 90});  // the offset turns with the object
    const dr::Bounds b = circle->bounds();
    EXPECT_NEAR(b.center.x, 2.f, 1e-5f);
    EXPECT_NEAR(b.center.y, 4.f, 1e-5f);
    EXPECT_NEAR(b.extents().x, 1.f, 1e-5f);
}
