#include "platform/physics/Box2DInternals.hpp"

#include <algorithm>
#include <type_traits>

// Box2D's headers carry no version macro (b2_version is a runtime value, and 2.4.1's still reads
// 2.4.0), so the build checks what this file and the layer rely on: b2_common.h (2.4.1 split it
// out of b2_settings.h; 3.x has a C interface without it), the broad-phase constants the lead
// below is sized for, and the fixture members read here. The desktop build also asks CMake for
// 2.4.1 exactly; the web build compiles Debian's 2.4.1 source.
#if !__has_include(<box2d/b2_common.h>)
#error "Deep Run is built against Box2D 2.4.1: <box2d/b2_common.h> is missing"
#endif

namespace dr::box2d_internals {
namespace {

// b2Fixture keeps its broad-phase proxies protected; member pointers formed through a derived
// class read them.
struct FixtureProxies : b2Fixture {
    static constexpr b2FixtureProxy* b2Fixture::*kList = &FixtureProxies::m_proxies;
    static constexpr int32 b2Fixture::*kCount = &FixtureProxies::m_proxyCount;
};

static_assert(std::is_same_v<decltype(b2FixtureProxy::proxyId), int32> &&
                  std::is_same_v<decltype(b2FixtureProxy::childIndex), int32>,
              "Box2D 2.4.1's fixture proxy layout");
static_assert(b2_aabbMultiplier == 4.0f && b2_aabbExtension == 0.1f,
              "the lead of MoveAhead is sized for Box2D 2.4.1's fat boxes");
static_assert(std::is_same_v<decltype(&b2BroadPhase::MoveProxy),
                             void (b2BroadPhase::*)(int32, const b2AABB&, const b2Vec2&)>,
              "Box2D 2.4.1's broad phase");

// The broad phase widens a moved box by four times the displacement it is given and shrinks any
// box that reaches more than 0.4 past the fat margin; a lead under a tenth of a unit per axis
// keeps the widened box clear of that.
constexpr float kMaxLead = 0.099f;

b2ContactManager& ContactManager(b2World& world) {
    return const_cast<b2ContactManager&>(world.GetContactManager());
}

}  // namespace

void MoveAhead(b2World& world, b2Body& body, b2Vec2 to, float angle) {
    const b2Vec2 from = body.GetPosition();
    const b2Vec2 lead(std::clamp(to.x - from.x, -kMaxLead, kMaxLead),
                      std::clamp(to.y - from.y, -kMaxLead, kMaxLead));
    const b2Transform xf(to, b2Rot(angle));
    b2BroadPhase& broadPhase = ContactManager(world).m_broadPhase;
    // Boxes moved here first are still holding the body when SetTransform checks them.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureProxy* proxies = f->*FixtureProxies::kList;
        const int count = f->*FixtureProxies::kCount;
        for (int i = 0; i < count; ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xf, proxies[i].childIndex);
            broadPhase.MoveProxy(proxies[i].proxyId, box, lead);
        }
    }
    body.SetTransform(to, angle);
}

void FindNewContacts(b2World& world) {
    ContactManager(world).FindNewContacts();
}

}  // namespace dr::box2d_internals
