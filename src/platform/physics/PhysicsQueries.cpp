// Overlap queries: first the colliders Box2D holds, then those kept outside it.
#include <algorithm>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace dr {
namespace {

// Collects fixtures under an AABB; the caller filters.
template <class F>
class Query final : public b2QueryCallback {
  public:
    explicit Query(F f) : f_(f) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

  private:
    F f_;
};

template <class F>
void QueryAABB(b2World& world, const b2AABB& box, F f) {
    Query<F> q(f);
    world.QueryAABB(&q, box);
}

}  // namespace

// Calls f(collider) for each collider of a layer in the mask that overlaps the circle, first
// those Box2D holds, then those kept outside it, until f returns false.
template <class F>
void PhysicsSystem::ForCircleOverlaps(glm::vec2 point, float radius, std::uint32_t mask, F f) {
    Prepare();
    b2CircleShape circle;
    circle.m_p.Set(point.x, point.y);
    circle.m_radius = std::max(0.f, radius);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound.Set(point.x - circle.m_radius, point.y - circle.m_radius);
    box.upperBound.Set(point.x + circle.m_radius, point.y + circle.m_radius);
    // true: go on.
    const auto visit = [&](b2Fixture* fixture) {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !((mask >> SafeLayer(c->gameObject().layer)) & 1u)) return true;
        if (!b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity,
                           fixture->GetBody()->GetTransform())) {
            return true;
        }
        return f(*c);
    };
    bool more = true;
    QueryAABB(*world_, box, [&](b2Fixture* fixture) { return more = visit(fixture); });
    const auto visitBody = [&](b2Body* body) {
        for (b2Fixture* fixture = body->GetFixtureList(); more && fixture;
             fixture = fixture->GetNext()) {
            b2AABB own;
            fixture->GetShape()->ComputeAABB(&own, body->GetTransform(), 0);
            if (b2TestOverlap(own, box)) more = visit(fixture);
        }
    };
    for (Rigidbody2D* rb : bodies_) {
        if (more && State(*rb).outside) visitBody(State(*rb).body);
    }
    for (const StaticGroups::Group& g : groups_.all()) {
        if (more && g.body && g.outside) visitBody(g.body);
    }
}

Collider2D* PhysicsSystem::OverlapCircle(glm::vec2 point, float radius, std::uint32_t mask) {
    Collider2D* found = nullptr;
    ForCircleOverlaps(point, radius, mask, [&](Collider2D& c) {
        found = &c;
        return false;
    });
    return found;
}

void PhysicsSystem::OverlapCircleAll(glm::vec2 point, float radius, std::uint32_t mask,
                                     std::vector<Collider2D*>& out) {
    out.clear();
    ForCircleOverlaps(point, radius, mask, [&](Collider2D& c) {
        if (std::find(out.begin(), out.end(), &c) == out.end()) out.push_back(&c);
        return true;
    });
}

}  // namespace dr
