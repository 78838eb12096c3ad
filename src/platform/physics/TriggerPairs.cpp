// The pairs Box2D does not make. It makes no contacts unless one side is dynamic, and none at all
// for what is kept outside it; transform-driven movers and the triggers kept outside still have
// to meet. Kinematic colliders test what they overlap among the non-dynamic ones, and what is
// kept outside tests the dynamic ones too. The fixtures' boxes stay in a sweep kept sorted from
// one step to the next.
#include <cstdint>
#include <initializer_list>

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

// How a fixture's body takes part, and which of these it has to meet. Box2D makes every pair
// with a dynamic body that it holds both sides of; static against static never counts; what is
// kept outside meets everything else; a body Box2D moves by its velocity (kinematic) meets all
// but dynamic bodies inside Box2D.
enum Kind : std::uint8_t { kStatic, kKinematic, kDynamic, kOutsideKinematic, kOutsideStatic };
constexpr std::uint8_t Bits(std::initializer_list<Kind> kinds) {
    std::uint8_t bits = 0;
    for (Kind k : kinds)
        bits = static_cast<std::uint8_t>(bits | (1u << k));
    return bits;
}
constexpr std::uint8_t kMeets[] = {
    Bits({kKinematic, kOutsideKinematic}),
    Bits({kStatic, kKinematic, kOutsideKinematic, kOutsideStatic}),
    Bits({kOutsideKinematic, kOutsideStatic}),
    Bits({kStatic, kKinematic, kDynamic, kOutsideKinematic, kOutsideStatic}),
    Bits({kKinematic, kDynamic, kOutsideKinematic}),
};

Kind KindOf(b2BodyType type, bool outside) {
    if (type == b2_kinematicBody) return outside ? kOutsideKinematic : kKinematic;
    if (type == b2_dynamicBody) return kDynamic;
    return outside ? kOutsideStatic : kStatic;
}

}  // namespace

void PhysicsSystem::AddToSweep(Collider2D& c, b2Fixture* f) {
    SweepItem item;
    item.fixture = f;
    item.collider = &c;
    item.body = f->GetBody();
    if (State(c).body) {
        item.rigidbody = &State(*State(c).body);
    } else {
        item.groupOutside = State(c).group >= 0 && groups_[State(c).group].outside;
    }
    sweep_.Add(item);
    Sweep::Entry& e = sweep_.entries().back();
    e.layer = static_cast<std::uint8_t>(State(c).layer);
    e.layers = matrix_[e.layer];
}

void PhysicsSystem::DropFromSweep(const Collider2D& c) {
    if (State(c).fixtures.empty()) return;
    sweep_.RemoveIf([&](const SweepItem& item) { return item.collider == &c; });
}

void PhysicsSystem::FindKinematicPairs() {
    if (sweepLayersStale_) {
        for (auto& e : sweep_.entries()) {
            e.layer = static_cast<std::uint8_t>(State(*e.item.collider).layer);
            e.layers = matrix_[e.layer];
        }
        sweepLayersStale_ = false;
    }
    // Without a mover or anything kept outside no pair can count.
    bool anyMeets = false;
    for (auto& e : sweep_.entries()) {
        SweepItem& it = e.item;
        b2Body* body = it.body;
        const bool outside = it.rigidbody ? it.rigidbody->outside : it.groupOutside;
        e.active = outside || body->IsEnabled();
        if (!e.active) continue;
        const b2BodyType type = body->GetType();
        const Kind kind = KindOf(type, outside);
        e.kind = kind;
        e.kinds = kMeets[kind];
        e.moving = type != b2_staticBody;
        anyMeets = anyMeets || (kind != kStatic && kind != kDynamic);
        const b2Transform& xf = body->GetTransform();
        if (it.boxed && Same(xf, it.xf)) continue;
        // A body that only slid carries its box along. The sum differs from a fresh box by a
        // rounding of the position, far inside the margin, and the pairs are decided by the
        // exact test, so the same pairs come out (bench_physics_busy under callgrind: 3.5 k
        // instructions a step fewer).
        if (!it.boxed || xf.q.s != it.xf.q.s || xf.q.c != it.xf.q.c) {
            b2AABB box;
            it.fixture->GetShape()->ComputeAABB(&box, xf, 0);
            it.lo = box.lowerBound - xf.p;
            it.hi = box.upperBound - xf.p;
        }
        e.minX = it.lo.x + xf.p.x - kSweepMargin;
        e.maxX = it.hi.x + xf.p.x + kSweepMargin;
        e.minY = it.lo.y + xf.p.y - kSweepMargin;
        e.maxY = it.hi.y + xf.p.y + kSweepMargin;
        it.xf = xf;
        it.boxed = true;
    }
    if (!anyMeets) return;
    sweep_.ForEachOverlap(
        [this](const Sweep::Entry& a, const Sweep::Entry& b) { TestSweepPair(a, b); });
}

// Two boxes that overlap, of kinds and layers that meet.
void PhysicsSystem::TestSweepPair(const Sweep::Entry& a, const Sweep::Entry& b) {
    if (a.item.body == b.item.body || a.item.collider == b.item.collider) return;
    // The mover tests against the other; between two movers the older one does.
    const bool aMover = a.kind == kKinematic || a.kind == kOutsideKinematic;
    const bool bMover = b.kind == kKinematic || b.kind == kOutsideKinematic;
    const bool aMoves =
        aMover && (!bMover || State(*a.item.collider).serial < State(*b.item.collider).serial);
    const SweepItem& k = aMoves ? a.item : b.item;
    const SweepItem& o = aMoves ? b.item : a.item;
    if (ShapesOverlap(*k.fixture->GetShape(), k.body->GetTransform(), *o.fixture->GetShape(),
                      o.body->GetTransform())) {
        dispatch_.Add(*k.collider, *o.collider);
    }
}

}  // namespace dr
