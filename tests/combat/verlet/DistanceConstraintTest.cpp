/*
 * Checks the constraint that holds two particles at a rest length. The first tests call Relax
 * directly on a single constraint, to see its construction, the direction of its correction and
 * its behaviour when a particle is missing or given twice. The later ones step a whole
 * VerletComposite, where gravity, pins and neighbouring links act together and only the settled
 * result is compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "combat/verlet/VerletComposite.hpp"
#include "platform/services/Log.hpp"

namespace {

// A new particle has lastPos equal to pos, so it starts at rest.
std::shared_ptr<VerletParticle> At(float x, float y = 0.0f) {
    return std::make_shared<VerletParticle>(glm::vec3(x, y, 0.0f));
}

// Reads both particles, so it must not be called on a constraint that lacks one.
float Separation(const DistanceConstraint& c) {
    return glm::length(c.a->pos - c.b->pos);
}

}  // namespace

TEST(DistanceConstraint, RestLengthIsThePlainSeparationAtConstruction) {
    DistanceConstraint c(At(0.0f), At(2.0f), 0.5f);
    EXPECT_FLOAT_EQ(c.distance, 2.0f);
    EXPECT_FLOAT_EQ(c.originalDistance, 2.0f);
    EXPECT_FLOAT_EQ(c.stiffness, 0.5f);

    // A fourth argument replaces the measured length: the particles are 2 apart, yet the rest
    // length is 3.
    DistanceConstraint given(At(0.0f), At(2.0f), 0.5f, 3.0f);
    EXPECT_FLOAT_EQ(given.distance, 3.0f);
    EXPECT_FLOAT_EQ(given.originalDistance, 3.0f);
}

TEST(DistanceConstraint, CorrectsTowardsTheRestLengthSymmetrically) {
    struct Case {
        float separation;
        float expectedChange;  // sign of the change of separation
    };
    // With a rest length of 2, a separation of 1 must grow and 3 must shrink. At 16 the error is
    // 14, which checks that a large one doesn't overshoot either.
    const Case cases[] = {{2.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, -1.0f}, {16.0f, -1.0f}};
    for (const Case& c : cases) {
        auto a = At(5.0f);
        auto b = At(5.0f + c.separation);
        DistanceConstraint joint(a, b, 1.0f, 2.0f);
        // Both ends must move by the same amount in opposite directions, which leaves the midpoint
        // where it was.
        const float midpoint = (a->pos.x + b->pos.x) * 0.5f;
        joint.Relax(1.0f, VerletComposite::StepCoef);
        const float change = Separation(joint) - c.separation;
        SCOPED_TRACE(c.separation);
        if (c.expectedChange == 0.0f) {
            EXPECT_FLOAT_EQ(change, 0.0f);
        } else {
            // The product is positive only if the change has the expected sign, so one check
            // serves both growing and shrinking.
            EXPECT_GT(change * c.expectedChange, 0.0f);
            // The step is a fraction of the error: no overshoot past the rest length.
            EXPECT_LT(std::abs(change), std::abs(c.separation - 2.0f));
        }
        EXPECT_FLOAT_EQ((a->pos.x + b->pos.x) * 0.5f, midpoint);
        // Only pos is corrected. In Verlet integration the gap between pos and lastPos acts as
        // velocity, so moving both would lose the motion the correction gives.
        EXPECT_EQ(a->lastPos, glm::vec3(5.0f, 0.0f, 0.0f));
    }
}

TEST(DistanceConstraint, SameParticleTwiceGivesAnEmptyConstraintAndAMessage) {
    dr::LogCapture log;
    auto p = At(1.0f);
    DistanceConstraint c(p, p, 3.0f);
    EXPECT_TRUE(log.Contains("Can't constrain a particle to itself!"));
    EXPECT_EQ(log.Count(dr::LogLevel::Info), 1u);
    EXPECT_EQ(c.a, nullptr);
    EXPECT_EQ(c.b, nullptr);
    // The stiffness of 3 that was passed in is dropped along with the particles, so the constraint
    // stays wholly empty.
    EXPECT_EQ(c.stiffness, 0.0f);
    EXPECT_EQ(c.distance, 0.0f);
    c.Relax(1.0f, VerletComposite::StepCoef);  // harmless
    EXPECT_EQ(p->pos, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST(DistanceConstraint, MissingParticleIsReportedAndNeverMovesAnything) {
    dr::LogCapture log;
    auto p = At(1.0f);
    DistanceConstraint c(p, nullptr, 1.0f, 2.0f);
    // A missing particle is a warning, while the same particle given twice is logged as
    // information.
    EXPECT_EQ(log.Count(dr::LogLevel::Warning), 1u);
    c.Relax(1.0f, VerletComposite::StepCoef);
    EXPECT_EQ(p->pos, glm::vec3(1.0f, 0.0f, 0.0f));
}

// At zero separation there is no direction to push in, and dividing by that length would give NaN.
// The pair stays put although its rest length is 0.5.
TEST(DistanceConstraint, CoincidentParticlesMakeNoCorrectionAndStayFinite) {
    VerletComposite rope;
    rope.Gravity({0.0f, 0.0f, 0.0f});
    auto a = rope.AddParticle({1.0f, 1.0f, 0.0f});
    auto b = rope.AddParticle({1.0f, 1.0f, 0.0f});
    auto joint = rope.AddConstraint<DistanceConstraint>(a, b, 100.0f, 0.5f);
    rope.ForceUpdate(0.02f);
    EXPECT_EQ(a->pos, glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(b->pos, glm::vec3(1.0f, 1.0f, 0.0f));

    // Once anything separates them, the constraint takes over again.
    rope.Gravity({0.0f, 0.2f, 0.0f});
    // With b held in place, gravity moves only a, which gives the pair a direction again.
    rope.AddConstraint<PinConstraint>(b);
    for (int i = 0; i < 3000; ++i)
        rope.ForceUpdate(0.02f);
    EXPECT_TRUE(std::isfinite(a->pos.y));
    // Two percent of 0.5 allows the link to be 0.01 off while it carries the weight of a.
    EXPECT_NEAR(Separation(*joint), 0.5f, 0.5f * 0.02f);
}

TEST(DistanceConstraint, RopeOfTenParticlesSettlesAtTheLengthItWasBuiltWith) {
    struct Case {
        const char* name;
        glm::vec3 gravity;
        float stiffness;
        bool pinned;
        float stretch;  // the free end is pulled out this far before stepping
    };
    const Case cases[] = {
        {"floating, pulled out", {0.0f, 0.0f, 0.0f}, 1.0f, false, 2.0f},
        {"pushed together", {0.0f, 0.0f, 0.0f}, 1.0f, false, -2.0f},
        {"hanging from a pin", {0.0f, 0.2f, 0.0f}, 500.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerletComposite rope;
        rope.Gravity(c.gravity);
        // Ten particles make nine links, so each is built 4.5 / 9 = 0.5 long.
        rope.AddChain({0.0f, 0.0f, 0.0f}, {4.5f, 0.0f, 0.0f}, 10, c.stiffness);
        if (c.pinned) rope.AddConstraint<PinConstraint>(rope.particles[0]);
        for (int i = 1; i < 10; ++i) {
            auto& p = *rope.particles[i];
            // The shift grows evenly along the rope: particle 1 moves by 2/9 and particle 9 by the
            // full 2. Each link therefore starts about 0.72 long when pulled out and 0.28 when
            // pushed together. Particle 0, the one that may be pinned, is left alone.
            p.pos.x += c.stretch * static_cast<float>(i) / 9.0f;
            // Without this the shift would count as speed and fling the particles on the first
            // step.
            p.lastPos = p.pos;
        }
        for (int step = 0; step < 3000; ++step)
            rope.ForceUpdate(0.02f);

        float total = 0.0f;
        for (const auto& constraint : rope.constraints) {
            // The composite keeps pins in the same list, and those have no length to check.
            const auto* joint = dynamic_cast<const DistanceConstraint*>(constraint.get());
            if (!joint) continue;
            EXPECT_NEAR(Separation(*joint), 0.5f, 0.5f * 0.01f);
            total += Separation(*joint);
        }
        // The sum follows the links and not the straight line between the ends, so it holds even
        // if the rope is bent.
        EXPECT_NEAR(total, 4.5f, 4.5f * 0.01f);
    }
}
