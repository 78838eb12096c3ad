// What Box2D leaves to this system: the trigger-only kinematic bodies and trigger groups kept
// outside it, how those bodies move, and the sweep that finds the pairs Box2D does not make.
#include <algorithm>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace dr {
namespace {

// Widens the exact boxes of the sweep so touching within Box2D's tolerance is kept.
constexpr float kSweepMargin = b2_linearSlop;
// Up to this many moving boxes, testing each against all is cheaper than sorting them all.
constexpr std::size_t kFewMoving = 6;

}  // namespace

bool PhysicsSystem::WantsOutside(const Rigidbody2D& rb) const {
    if (!rb.simulated() || rb.bodyType() != RigidbodyType2D::Kinematic) return false;
    return std::all_of(State(rb).attached.begin(), State(rb).attached.end(),
                       [](const Collider2D* c) { return State(*c).trigger; });
}

void PhysicsSystem::PlaceBody(Rigidbody2D& rb) {
    b2Body* b = State(rb).body;
    if (!b) return;
    State(rb).outside = WantsOutside(rb);
    const bool enabled = rb.simulated() && !State(rb).outside;
    // Disabling drops the body's Box2D contacts; the sweep takes its pairs over in the same step.
    if (b->IsEnabled() != enabled) b->SetEnabled(enabled);
}

bool PhysicsSystem::Simulated(const Rigidbody2D& rb) const {
    return rb.simulated() && (State(rb).outside || State(rb).body->IsEnabled());
}

bool PhysicsSystem::OutsideOf(const Collider2D& c) const {
    if (State(c).body) return State(*State(c).body).outside;
    return State(c).group >= 0 && groups_[static_cast<std::size_t>(State(c).group)].outside;
}

// Box2D's own integration of a kinematic body (velocity limits included), so a body moves the
// same inside the solver or out of it.
void PhysicsSystem::MoveOutsideBodies(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        if (!State(*rb).outside) continue;
        b2Body* b = State(*rb).body;
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        if (v.x == 0.f && v.y == 0.f && w == 0.f) continue;
        const b2Vec2 translation = dt * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            v *= b2_maxTranslation / translation.Length();
            b->SetLinearVelocity(v);
        }
        const float rotation = dt * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            w *= b2_maxRotation / b2Abs(rotation);
            b->SetAngularVelocity(w);
        }
        b2Vec2 c = b->GetPosition();
        float a = b->GetAngle();
        c += dt * v;
        a += dt * w;
        b->SetTransform(c, a);
    }
}

// Box2D makes no contacts unless one side is dynamic, and none at all for what is kept outside
// it; transform-driven movers and the triggers kept outside still have to meet. Kinematic
// colliders test what they overlap among the non-dynamic ones, and what is kept outside tests
// the dynamic ones too. Static boxes never meet one another, so when only a few boxes move,
// each of them tests every box; otherwise a sweep over the boxes sorted along x finds the
// candidates in one pass. Both find the same pairs.
void PhysicsSystem::FindKinematicPairs() {
    bool anyMover = false;
    bool anyOutside = false;
    for (const Rigidbody2D* rb : bodies_) {
        if (!rb->simulated() || rb->bodyType() != RigidbodyType2D::Kinematic) continue;
        anyOutside = anyOutside || State(*rb).outside;
        anyMover = anyMover || State(*rb).outside || State(*rb).body->IsEnabled();
    }
    for (const Group& g : groups_) {
        anyOutside = anyOutside || (g.body && g.outside);
    }
    if (!anyMover && !anyOutside) return;
    sweep_.clear();
    std::size_t moving = 0;
    for (Collider2D* c : colliders_) {
        b2Body* body = State(*c).host;
        if (!body) continue;
        const bool outside = OutsideOf(*c);
        if (!outside && !body->IsEnabled()) continue;
        const b2BodyType kind = body->GetType();
        if (kind == b2_dynamicBody && !anyOutside) continue;
        for (b2Fixture* f : State(*c).fixtures) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            sweep_.push_back({box.lowerBound.x - kSweepMargin, box.upperBound.x + kSweepMargin,
                              box.lowerBound.y - kSweepMargin, box.upperBound.y + kSweepMargin, f,
                              c, body, kind, outside});
            if (kind != b2_staticBody) ++moving;
        }
    }
    const std::size_t n = sweep_.size();
    if (moving <= kFewMoving) {
        for (std::size_t i = 0; i < n; ++i) {
            const SweepEntry& a = sweep_[i];
            if (a.kind == b2_staticBody) continue;
            for (std::size_t j = 0; j < n; ++j) {
                const SweepEntry& b = sweep_[j];
                // A moving box before this one has tested it already.
                if (j == i || (j < i && b.kind != b2_staticBody)) continue;
                if (b.minX > a.maxX || a.minX > b.maxX) continue;
                TestSweepPair(a, b);
            }
        }
        return;
    }
    std::sort(sweep_.begin(), sweep_.end(),
              [](const SweepEntry& x, const SweepEntry& y) { return x.minX < y.minX; });
    for (std::size_t i = 0; i < n; ++i) {
        const SweepEntry& a = sweep_[i];
        for (std::size_t j = i + 1; j < n && sweep_[j].minX <= a.maxX; ++j)
            TestSweepPair(a, sweep_[j]);
    }
}

// Two boxes that overlap along x.
void PhysicsSystem::TestSweepPair(const SweepEntry& a, const SweepEntry& b) {
    if (a.kind == b.kind && a.kind != b2_kinematicBody) return;  // never, or Box2D's
    const bool aMover = a.kind == b2_kinematicBody, bMover = b.kind == b2_kinematicBody;
    // Box2D meets a dynamic body with everything it holds itself.
    if ((a.kind == b2_dynamicBody || b.kind == b2_dynamicBody) && !a.outside && !b.outside) {
        return;
    }
    if (a.body == b.body || a.collider == b.collider) return;
    if (b.minY > a.maxY || a.minY > b.maxY) return;
    // The mover tests against the other; between two movers the older one does.
    const bool aMoves =
        aMover && (!bMover || State(*a.collider).serial < State(*b.collider).serial);
    const SweepEntry& k = aMoves ? a : b;
    const SweepEntry& o = aMoves ? b : a;
    if (!LayersMeet(State(*k.collider).layer, State(*o.collider).layer)) return;
    if (b2TestOverlap(k.fixture->GetShape(), 0, o.fixture->GetShape(), 0, k.body->GetTransform(),
                      o.body->GetTransform())) {
        dispatch_.Add(*k.collider, *o.collider);
    }
}

}  // namespace dr
