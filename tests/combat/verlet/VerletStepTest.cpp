#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "../AllocationCounter.hpp"
#include "combat/verlet/VerletComposite.hpp"

namespace {

class CustomDistance : public DistanceConstraint {
  public:
    using DistanceConstraint::DistanceConstraint;
};

// The step spelled out the plain way: integrate, then every pass asks each constraint in the
// list, joints first and pins last, to relax itself.
void PlainStep(VerletComposite& rope, float deltaTime) {
    for (const auto& p : rope.particles) {
        if (!p) continue;
        const glm::vec3 v = (p->pos - p->lastPos) * rope.Friction();
        p->lastPos = p->pos;
        p->pos = p->pos + rope.Gravity() * deltaTime + v * deltaTime;
    }
    for (int pass = 0; pass < VerletComposite::RelaxIterations; ++pass) {
        for (const auto& c : rope.constraints) {
            if (c && typeid(*c) == typeid(DistanceConstraint))
                c->Relax(deltaTime, VerletComposite::StepCoef);
        }
        for (const auto& c : rope.constraints) {
            if (c && typeid(*c) == typeid(PinConstraint))
                c->Relax(deltaTime, VerletComposite::StepCoef);
        }
    }
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0;
}

struct Rope {
    VerletComposite composite;
    // Also held here, so a rope whose list was emptied can still be compared.
    std::vector<std::shared_ptr<VerletParticle>> points;
    std::shared_ptr<PinConstraint> top;
    std::shared_ptr<PinConstraint> bottom;
};

struct Case {
    const char* name;
    float deltaTime;
    glm::vec3 gravity;
    float stiffness;
    float depth;     // z of every particle but the last
    float endDepth;  // z of the last particle
    float pinDepth;  // z of the pins
    bool tethered;   // the last particle is pinned too
    bool listed;     // false: only the constraints hold the particles (no integration)
};

Rope MakeRope(const Case& c) {
    Rope rope;
    rope.composite.Gravity(c.gravity);
    rope.composite.AddChain({0.f, 0.f, 0.f}, {0.f, -1.2f, 0.f}, 6, c.stiffness);
    rope.points = rope.composite.particles;
    for (std::size_t i = 0; i < rope.points.size(); ++i) {
        VerletParticle& p = *rope.points[i];
        p.pos.z = i + 1 == rope.points.size() ? c.endDepth : c.depth;
        p.pos.x = 0.05f * static_cast<float>(i);
        p.lastPos = p.pos;
    }
    rope.top = rope.composite.AddConstraint<PinConstraint>(rope.points.front(),
                                                           glm::vec3(0.f, 0.f, c.pinDepth));
    if (c.tethered) {
        rope.bottom = rope.composite.AddConstraint<PinConstraint>(rope.points.back());
        for (auto& constraint : rope.composite.constraints) {
            if (auto* d = dynamic_cast<DistanceConstraint*>(constraint.get())) d->distance *= 1.15f;
        }
    }
    if (!c.listed) rope.composite.particles.clear();
    return rope;
}

void ExpectSameParticles(const Rope& stepped, const Rope& plain, int step) {
    ASSERT_EQ(stepped.points.size(), plain.points.size());
    for (std::size_t i = 0; i < stepped.points.size(); ++i) {
        ASSERT_TRUE(SameBits(stepped.points[i]->pos, plain.points[i]->pos))
            << "particle " << i << " after step " << step;
        ASSERT_TRUE(SameBits(stepped.points[i]->lastPos, plain.points[i]->lastPos))
            << "particle " << i << " after step " << step;
    }
}

}  // namespace

TEST(VerletStep, MovesParticlesBitForBitAsRelaxingEachConstraintInTurn) {
    const glm::vec3 down{0.f, -0.004f, 0.f};
    const float inf = INFINITY;
    const Case cases[] = {
        {"rope in the plane, unit step", 1.f, down, 30.f, 0.f, 0.f, 0.f, false, true},
        {"tether in the plane, unit step", 1.f, down, 30.f, 0.f, 0.f, 0.f, true, true},
        {"fixed-time step", 0.02f, {0.f, -9.81f, 0.f}, 200.f, 0.f, 0.f, 0.f, false, true},
        {"in a plane at a depth", 1.f, down, 30.f, 3.5f, 3.5f, 3.5f, false, true},
        {"last particle at another depth", 1.f, down, 30.f, 0.f, 0.1f, 0.f, false, true},
        {"pin at another depth", 1.f, down, 30.f, 0.f, 0.f, 1.f, true, true},
        {"gravity across the plane", 0.02f, {0.f, -9.81f, 2.f}, 200.f, 0.f, 0.f, 0.f, false, true},
        {"at an infinite depth", 1.f, down, 30.f, inf, inf, inf, false, true},
        // Integration turns a depth of -0 into +0; only particles left out of the list keep it.
        {"unlisted, at a depth of minus zero", 1.f, down, 30.f, -0.f, -0.f, -0.f, true, false},
        {"unlisted, at an infinite depth", 1.f, down, 30.f, inf, inf, inf, true, false},
        {"unlisted, in the plane", 1.f, down, 30.f, 0.f, 0.f, 0.f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rope stepped = MakeRope(c);
        Rope plain = MakeRope(c);
        for (int step = 0; step < 300; ++step) {
            // The pin sways and drifts; now and then it jumps, which whips the chain.
            const glm::vec3 pin{0.2f * std::sin(0.05f * static_cast<float>(step)) -
                                    0.01f * static_cast<float>(step) +
                                    (step % 97 == 96 ? 1.5f : 0.f),
                                0.f, c.pinDepth};
            stepped.top->pos = pin;
            plain.top->pos = pin;
            if (c.tethered) {
                // Set outright: adding a zero would turn a depth of -0 into +0.
                const glm::vec3 below{pin.x, pin.y - 1.f, c.pinDepth};
                stepped.bottom->pos = below;
                plain.bottom->pos = below;
            }
            stepped.composite.ForceUpdate(c.deltaTime);
            PlainStep(plain.composite, c.deltaTime);
            ExpectSameParticles(stepped, plain, step);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(VerletStep, EditsBetweenStepsAreSeenByTheNextStep) {
    const Case c{"rope", 1.f, {0.f, -0.004f, 0.f}, 30.f, 0.f, 0.f, 0.f, false, true};
    Rope stepped = MakeRope(c);
    Rope plain = MakeRope(c);
    const auto both = [&](auto&& edit) {
        edit(stepped);
        edit(plain);
    };
    const auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            stepped.composite.ForceUpdate(1.f);
            PlainStep(plain.composite, 1.f);
        }
        ExpectSameParticles(stepped, plain, n);
    };
    const auto chainLength = [](const VerletComposite& rope) {
        float total = 0.f;
        for (std::size_t i = 1; i < rope.particles.size(); ++i)
            total += glm::length(rope.particles[i]->pos - rope.particles[i - 1]->pos);
        return total;
    };
    steps(20);
    const float built = chainLength(stepped.composite);

    // Rest lengths and stiffness changed in place.
    both([](Rope& r) { r.composite.SetTightDistance(); });
    steps(20);
    EXPECT_LT(chainLength(stepped.composite), built * 0.5f);
    both([](Rope& r) {
        r.composite.SetRollBackDistance();
        r.composite.SetStiffness(10.f);
    });
    steps(20);

    // A second pin added, then the first one taken out of the list: the chain falls from it.
    both([](Rope& r) {
        r.bottom = r.composite.AddConstraint<PinConstraint>(r.composite.particles.back(),
                                                            glm::vec3(1.f, -1.f, 0.f));
    });
    steps(20);
    EXPECT_EQ(stepped.composite.particles.back()->pos, glm::vec3(1.f, -1.f, 0.f));
    both([](Rope& r) {
        auto& list = r.composite.constraints;
        list.erase(std::find(list.begin(), list.end(), r.top));
    });
    steps(20);
    EXPECT_LT(stepped.composite.particles.front()->pos.y, -0.1f);

    // A joint swapped for a kind the step leaves alone, and one whose particle is dropped.
    both([](Rope& r) {
        auto& list = r.composite.constraints;
        const auto& old = static_cast<const DistanceConstraint&>(*list[0]);
        list[0] = std::make_shared<CustomDistance>(old.a, old.b, old.stiffness, 5.f);
        static_cast<DistanceConstraint&>(*list[1]).b = nullptr;
    });
    steps(20);
}

TEST(VerletStep, ARopeStepsWithoutTouchingTheHeapFromItsFirstStep) {
    VerletComposite rope;
    rope.AddChain({0.f, 0.f, 0.f}, {0.f, -1.2f, 0.f}, 6, 30.f);
    auto pin = rope.AddConstraint<PinConstraint>(rope.particles.front());
    const long long before = alloc_test::Allocations();
    for (int step = 0; step < 50; ++step) {
        pin->pos.x = 0.01f * static_cast<float>(step);
        rope.ForceUpdate(1.f);
    }
    EXPECT_EQ(alloc_test::Allocations() - before, 0);
}
