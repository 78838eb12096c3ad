/*
 * Checks the rope simulation from the outside: particles and constraints are added to a
 * VerletComposite, ForceUpdate advances it, and the public positions, rest lengths and lists are
 * compared with hand-worked values. AddChain builds a run of particles joined by distance
 * constraints, and a pin added afterwards holds one end. The bulk setters for rest length and
 * stiffness are tested without stepping. Two empty subclasses probe that only the exact constraint
 * types are handled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "combat/verlet/VerletComposite.hpp"

namespace {

// Subclasses of the two constraint kinds are left alone by the composite.
class CustomDistance : public DistanceConstraint {
  public:
    using DistanceConstraint::DistanceConstraint;
};

class CustomPin : public PinConstraint {
  public:
    using PinConstraint::PinConstraint;
};

}  // namespace

TEST(VerletComposite, StartsEmptyWithGentleUpwardGravityAndFriction) {
    VerletComposite rope;
    EXPECT_TRUE(rope.particles.empty());
    EXPECT_TRUE(rope.constraints.empty());
    EXPECT_EQ(rope.Gravity(), glm::vec3(0.0f, 0.2f, 0.0f));
    EXPECT_FLOAT_EQ(rope.Friction(), 0.99f);
}

TEST(VerletComposite, FreeParticleFallsWithGravityAndCarriesDampedMotion) {
    VerletComposite rope;
    auto p = rope.AddParticle({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(p->lastPos, p->pos);

    rope.ForceUpdate(1.0f);
    EXPECT_FLOAT_EQ(p->pos.x, 1.0f);
    EXPECT_FLOAT_EQ(p->pos.y, 2.2f);
    EXPECT_FLOAT_EQ(p->pos.z, 3.0f);

    rope.ForceUpdate(1.0f);
    // The first step left a motion of 0.2, which friction damps to 0.2 * 0.99 = 0.198. Adding
    // gravity again gives 2.2 + 0.2 + 0.198 = 2.598, so the total rise is 0.598.
    EXPECT_NEAR(p->pos.y - 2.0f, 0.598f, 1e-5f);
    EXPECT_FLOAT_EQ(p->lastPos.y, 2.2f);
}

// Gravity is strong and points off the chain's axis, so the joints tug at the pinned end
// throughout. The comparison is exact, which holds because pins are relaxed after the joints and
// so have the last word in a step.
TEST(VerletComposite, PinsHoldTheirParticlesExactlyWhateverPullsOnThem) {
    VerletComposite rope;
    rope.Gravity({3.0f, -50.0f, 1.0f});
    rope.AddChain({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 5, 40.0f);
    const glm::vec3 pinned = rope.particles[0]->pos;
    rope.AddConstraint<PinConstraint>(rope.particles[0]);
    for (int i = 0; i < 200; ++i) {
        rope.ForceUpdate(0.02f);
        ASSERT_EQ(rope.particles[0]->pos, pinned) << "step " << i;
    }
    // The free end must have moved; otherwise a step that did nothing would also pass the loop
    // above.
    EXPECT_NE(rope.particles[4]->pos, glm::vec3(2.0f, 0.0f, 0.0f));
}

TEST(VerletComposite, MovingThePinDragsTheChainAlong) {
    VerletComposite chain;
    chain.Gravity({0.0f, -9.81f, 0.0f});
    chain.AddChain({0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 4, 500.0f);
    auto pin = chain.AddConstraint<PinConstraint>(chain.particles[0]);
    // The pin travels 500 * 0.01 = 5 units along x, while the chain is only 1 unit long. Its last
    // particle can pass x = 4 only if the joints pull it along.
    for (int i = 0; i < 500; ++i) {
        pin->pos.x += 0.01f;
        chain.ForceUpdate(0.02f);
    }
    EXPECT_EQ(chain.particles[0]->pos, pin->pos);
    EXPECT_GT(chain.particles[3]->pos.x, 4.0f);
}

TEST(VerletComposite, PinConstructorWithPositionMovesTheParticleButKeepsItsLastPosition) {
    auto p = std::make_shared<VerletParticle>(glm::vec3(1.0f, 1.0f, 1.0f));
    PinConstraint pin(p, {4.0f, 5.0f, 6.0f});
    EXPECT_EQ(p->pos, glm::vec3(4.0f, 5.0f, 6.0f));
    // The kept last position makes the jump look like motion: the next step would read (3, 4, 5)
    // as the particle's displacement, before friction.
    EXPECT_EQ(p->lastPos, glm::vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(pin.pos, p->pos);
}

TEST(VerletComposite, TightDistanceDividesByFiveEachTimeAndRollBackRestores) {
    VerletComposite rope;
    auto a = rope.AddParticle({0.0f, 0.0f, 0.0f});
    auto b = rope.AddParticle({2.0f, 0.0f, 0.0f});
    // Without an explicit length the joint takes the present gap between its particles, here 2, as
    // its rest length.
    auto joint = rope.AddConstraint<DistanceConstraint>(a, b, 1.0f);
    auto custom = rope.AddConstraint<CustomDistance>(a, b, 1.0f, 2.0f);

    rope.SetTightDistance();
    EXPECT_FLOAT_EQ(joint->distance, 0.4f);
    rope.SetTightDistance();
    // Tightening works on the current length, not the original one, so two calls give 2 / 5 / 5 =
    // 0.08. The original length stays at 2, which lets a single roll back undo both.
    EXPECT_FLOAT_EQ(joint->distance, 2.0f / 25.0f);
    EXPECT_FLOAT_EQ(joint->originalDistance, 2.0f);

    rope.SetRollBackDistance();
    EXPECT_FLOAT_EQ(joint->distance, 2.0f);

    rope.SetStiffness(7.0f);
    EXPECT_FLOAT_EQ(joint->stiffness, 7.0f);

    // Subclasses are not touched by the bulk setters.
    rope.SetTightDistance();
    EXPECT_FLOAT_EQ(custom->distance, 2.0f);
    EXPECT_FLOAT_EQ(custom->stiffness, 1.0f);
}

TEST(VerletComposite, StepSkipsSubclassesNullEntriesAndEmptyConstraints) {
    VerletComposite rope;
    // With no gravity and no starting motion, a change in position could only come from a
    // constraint that should have been skipped.
    rope.Gravity({0.0f, 0.0f, 0.0f});
    auto a = rope.AddParticle({0.0f, 0.0f, 0.0f});
    auto b = rope.AddParticle({1.0f, 0.0f, 0.0f});
    // This joint would act if it were relaxed, since its rest length is 5 and its particles are at
    // most 1 apart. The pin below would likewise drag its particle back to the origin.
    rope.AddConstraint<CustomDistance>(a, b, 100.0f, 5.0f);
    rope.AddConstraint<CustomPin>(a, glm::vec3(0.0f, 0.0f, 0.0f));
    rope.constraints.push_back(nullptr);
    rope.particles.push_back(nullptr);
    // A joint from a particle to itself has zero length and so no direction. Dividing by that
    // length would produce NaN, which the exact comparisons below would catch.
    rope.AddConstraint<DistanceConstraint>(a, a, 1.0f);
    a->pos = {0.5f, 0.0f, 0.0f};
    // Matching the last position to the new one keeps the move from counting as velocity.
    a->lastPos = a->pos;

    rope.ForceUpdate(0.02f);
    EXPECT_EQ(a->pos, glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(b->pos, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST(VerletComposite, ChainBuilderSpacesParticlesAndJoinsNeighbours) {
    VerletComposite rope;
    rope.AddParticle({9.0f, 9.0f, 9.0f});
    // The result is the index of the chain's first particle, 1 here because one particle was
    // already present. Four particles over 3 units leave three gaps of 1.
    EXPECT_EQ(rope.AddChain({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, 4, 2.0f), 1u);
    ASSERT_EQ(rope.particles.size(), 5u);
    ASSERT_EQ(rope.constraints.size(), 3u);
    EXPECT_EQ(rope.particles[4]->pos, glm::vec3(3.0f, 0.0f, 0.0f));
    for (const auto& c : rope.constraints) {
        const auto& d = static_cast<const DistanceConstraint&>(*c);
        EXPECT_FLOAT_EQ(d.distance, 1.0f);
        EXPECT_FLOAT_EQ(d.stiffness, 2.0f);
    }

    // A count of zero adds nothing and still returns the index the next particle would get. A
    // count of one places a particle at the start point and makes no joint.
    EXPECT_EQ(rope.AddChain({}, {1.0f, 0.0f, 0.0f}, 0, 1.0f), 5u);
    EXPECT_EQ(rope.AddChain({2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1, 1.0f), 5u);
    EXPECT_EQ(rope.particles.back()->pos, glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(rope.constraints.size(), 3u);
}
