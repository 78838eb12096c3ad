// The pairs Box2D does not make. It makes no contacts unless one side is dynamic, and none at all
// for what is kept outside it; transform-driven movers and the triggers kept outside still have
// to meet. Kinematic colliders test what they overlap among the non-dynamic ones, and what is
// kept outside tests the dynamic ones too. The fixtures' boxes stay in a sweep kept sorted from
// one step to the next.
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/physics/ShapeOverlap.hpp"

namespace dr {
namespace {

// Widens the exact boxes of the sweep so touching within Box2D's tolerance is kept.
constexpr float kSweepMargin = b2_linearSlop;

bool Same(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

}  // namespace

void PhysicsSystem::AddToSweep(Collider2D& c, b2Fixture* f) {
    SweepItem item;
    item.fixture = f;
    item.collider = &c;
    sweep_.Add(item);
}

void PhysicsSystem::DropFromSweep(const Collider2D& c) {
    if (State(c).fixtures.empty()) return;
    sweep_.RemoveIf([&](const SweepItem& item) { return item.collider == &c; });
}

void PhysicsSystem::FindKinematicPairs() {
    bool anyMover = false;
    bool anyOutside = false;
    for (const Rigidbody2D* rb : bodies_) {
        if (!rb->simulated() || rb->bodyType() != RigidbodyType2D::Kinematic) continue;
        anyOutside = anyOutside || State(*rb).outside;
        anyMover = anyMover || State(*rb).outside || State(*rb).body->IsEnabled();
    }
    for (const StaticGroups::Group& g : groups_.all()) {
        anyOutside = anyOutside || (g.body && g.outside);
    }
    if (!anyMover && !anyOutside) return;
    for (auto& e : sweep_.entries()) {
        SweepItem& it = e.item;
        const Collider2D& c = *it.collider;
        b2Body* body = State(c).host;
        e.active = false;
        if (!body) continue;
        const bool outside = OutsideOf(c);
        if (!outside && !body->IsEnabled()) continue;
        const b2BodyType kind = body->GetType();
        if (kind == b2_dynamicBody && !anyOutside) continue;
        e.active = true;
        e.moving = kind != b2_staticBody;
        it.body = body;
        it.kind = kind;
        it.outside = outside;
        const b2Transform& xf = body->GetTransform();
        if (it.boxed && Same(xf, it.xf)) continue;
        b2AABB box;
        it.fixture->GetShape()->ComputeAABB(&box, xf, 0);
        e.minX = box.lowerBound.x - kSweepMargin;
        e.maxX = box.upperBound.x + kSweepMargin;
        e.minY = box.lowerBound.y - kSweepMargin;
        e.maxY = box.upperBound.y + kSweepMargin;
        it.xf = xf;
        it.boxed = true;
    }
    sweep_.ForEachOverlap(
        [this](const Sweep::Entry& a, const Sweep::Entry& b) { TestSweepPair(a.item, b.item); });
}

// Two boxes that overlap.
void PhysicsSystem::TestSweepPair(const SweepItem& a, const SweepItem& b) {
    if (a.kind == b.kind && a.kind != b2_kinematicBody) return;  // never, or Box2D's
    const bool aMover = a.kind == b2_kinematicBody, bMover = b.kind == b2_kinematicBody;
    // Box2D meets a dynamic body with everything it holds itself.
    if ((a.kind == b2_dynamicBody || b.kind == b2_dynamicBody) && !a.outside && !b.outside) {
        return;
    }
    if (a.body == b.body || a.collider == b.collider) return;
    // The mover tests against the other; between two movers the older one does.
    const bool aMoves =
        aMover && (!bMover || State(*a.collider).serial < State(*b.collider).serial);
    const SweepItem& k = aMoves ? a : b;
    const SweepItem& o = aMoves ? b : a;
    if (!LayersMeet(State(*k.collider).layer, State(*o.collider).layer)) return;
    if (ShapesOverlap(*k.fixture->GetShape(), k.body->GetTransform(), *o.fixture->GetShape(),
                      o.body->GetTransform())) {
        dispatch_.Add(*k.collider, *o.collider);
    }
}

}  // namespace dr
