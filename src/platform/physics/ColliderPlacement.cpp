// Where a collider's shape sits on the body that holds it, whether that changed, and the
// fixtures built from it.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace dr {
namespace {

// Box2D welds corners closer than half a linear slop and rejects pieces without area.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinPieceArea = 1e-6f;

// Turned about z alone: the object's 2D pose carries its whole rotation.
bool Planar(const Transform& t) {
    const glm::quat q = t.localRotation();
    return q.x == 0.f && q.y == 0.f;
}

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.f), t.localScale());
}

// A convex piece after the body map, checked the way Box2D will check it.
bool ValidPiece(const b2Vec2* pts, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    b2Vec2 kept[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return false;
        bool unique = true;
        for (int j = 0; j < n; ++j) {
            if (b2DistanceSquared(pts[i], kept[j]) < kWeldDistance * kWeldDistance) unique = false;
        }
        if (unique) kept[n++] = pts[i];
    }
    if (n < 3) return false;
    float area = 0;
    for (int i = 0; i < n; ++i)
        area += b2Cross(kept[i], kept[(i + 1) % n]);
    return std::abs(area * 0.5f) > kMinPieceArea;
}

}  // namespace

void PhysicsSystem::RememberPlacement(Collider2D& c) {
    State(c).knownOffset = c.offset;
    State(c).linkCount = -1;
    const Transform* frame = State(c).frame;
    if (!frame) return;
    State(c).frameScale = frame->localScale();
    if (State(c).group >= 0) State(c).frameEpoch = groups_[State(c).group].epoch;
    int n = 0;
    for (const Transform* t = &c.transform(); t != frame; t = t->parent()) {
        if (!t || n == ColliderState::kMaxLinks) return;
        State(c).links[static_cast<std::size_t>(n++)] = {t, t->localVersion(), t->localPosition(),
                                                         t->localScale(), t->localRotation()};
    }
    State(c).linkCount = n;
}

// The shape keeps its place on the host while everything between it and the frame is as
// remembered and the frame's stretch is too (a rigidbody's frame: a root turned about z only,
// so its pose is the body's pose).
bool PhysicsSystem::PlacementUnchanged(const Collider2D& c) const {
    const Transform* frame = State(c).frame;
    if (State(c).linkCount < 0 || c.offset != State(c).knownOffset ||
        c.shapeVersion() != State(c).builtVersion) {
        return false;
    }
    if (State(c).group >= 0) {
        const StaticGroups::Group& g = groups_[State(c).group];
        if (!g.planar || g.epoch != State(c).frameEpoch) return false;
    } else if (frame->parent() || frame->localScale() != State(c).frameScale || !Planar(*frame)) {
        return false;
    }
    const Transform* t = &c.transform();
    for (int i = 0; i < State(c).linkCount; ++i) {
        const ColliderState::Link& l = State(c).links[static_cast<std::size_t>(i)];
        if (t != l.t) return false;
        // An unchanged version means unchanged values; a changed one may have set them back.
        if (t->localVersion() != l.version) {
            if (t->localPosition() != l.position || t->localRotation() != l.rotation ||
                t->localScale() != l.scale) {
                return false;
            }
            l.version = t->localVersion();
        }
        t = t->parent();
    }
    return t == frame;
}

Placement2D PhysicsSystem::ShapeTransform(const Collider2D& c) const {
    Placement2D a;
    if (ChainPlacement(c, a)) return a;
    return FromWorld(WorldInputsOf(c), c.offset);
}

// The frame's pose is its host's pose, so the shape's place on the host is the chain of local
// placements below the frame, under the frame's stretch. False when the frame is tilted out of
// the plane, a rigidbody that is not a plain root, or no longer above.
bool PhysicsSystem::ChainPlacement(const Collider2D& c, Placement2D& out) const {
    const Transform& t = c.transform();
    const Transform* frame = State(c).frame;
    glm::mat2 stretch(1.f);
    if (State(c).group >= 0) {
        const StaticGroups::Group& g = groups_[State(c).group];
        if (!g.planar) return false;
        stretch = g.stretch;
    } else if (frame && !frame->parent() && Planar(*frame)) {
        const glm::vec3 s = frame->localScale();
        stretch = glm::mat2(s.x, 0.f, 0.f, s.y);
    } else {
        return false;
    }
    glm::mat4 m(1.f);
    const Transform* l = &t;
    for (; l && l != frame; l = l->parent())
        m = LocalMatrix(*l) * m;
    if (!l) return false;  // a hierarchy rearranged below a rigidbody
    out.m = stretch * glm::mat2(m[0].x, m[0].y, m[1].x, m[1].y);
    out.t = stretch * glm::vec2(m[3].x, m[3].y) + out.m * c.offset;
    return true;
}

// What a placement through the world is made of: the object's world linear part, where it sits
// from the host's position, and the host's angle.
ColliderState::WorldInputs PhysicsSystem::WorldInputsOf(const Collider2D& c) const {
    const Transform& t = c.transform();
    ColliderState::WorldInputs in;
    glm::vec2 worldPos;
    if (!t.parent()) {
        // A root's matrix is its own placement: built directly, the same values as the product.
        const glm::mat3 r = glm::mat3_cast(t.localRotation());
        const glm::vec3 s = t.localScale();
        in.linear = glm::mat2(r[0].x * s.x, r[0].y * s.x, r[1].x * s.y, r[1].y * s.y);
        worldPos = glm::vec2(t.localPosition());
    } else {
        const glm::mat4& m = t.localToWorldMatrix();
        in.linear = glm::mat2(m[0].x, m[0].y, m[1].x, m[1].y);
        worldPos = {m[3].x, m[3].y};
    }
    glm::vec2 bodyPos{0.f};
    if (State(c).body) {
        bodyPos = State(*State(c).body).syncedPos;
        in.angle = State(*State(c).body).syncedAngle;
    } else if (State(c).group >= 0) {
        bodyPos = groups_[State(c).group].pos;
        in.angle = groups_[State(c).group].angle;
    }
    in.delta = worldPos - bodyPos;
    return in;
}

Placement2D PhysicsSystem::FromWorld(const ColliderState::WorldInputs& in, glm::vec2 offset) {
    const float cs = std::cos(-in.angle), sn = std::sin(-in.angle);
    const glm::mat2 inv(cs, sn, -sn, cs);
    Placement2D a;
    a.m = inv * in.linear;
    a.t = inv * in.delta + a.m * offset;
    return a;
}

void PhysicsSystem::BuildFixtures(Collider2D& c) {
    b2Body* body = State(c).host;
    if (!body) return;
    DropFromSweep(c);
    for (b2Fixture* f : State(c).fixtures)
        body->DestroyFixture(f);
    State(c).fixtures.clear();
    b2FixtureDef def;
    def.density = 1.f;
    def.friction = State(c).friction;
    def.restitution = State(c).bounciness;
    def.isSensor = State(c).trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    const int pieces = c.PieceCount();
    for (int i = 0; i < pieces; ++i) {
        const ShapePiece piece = c.Piece(i);
        if (piece.circle()) {
            b2CircleShape circle;
            const glm::vec2 centre = State(c).shapeXf.Apply(glm::vec2(0.f));
            circle.m_p.Set(centre.x, centre.y);
            circle.m_radius = piece.radius * State(c).shapeXf.Stretch();
            if (!std::isfinite(circle.m_radius) || !std::isfinite(centre.x) ||
                !std::isfinite(centre.y)) {
                continue;
            }
            def.shape = &circle;
            State(c).fixtures.push_back(body->CreateFixture(&def));
            AddToSweep(c, State(c).fixtures.back());
            continue;
        }
        b2Vec2 pts[b2_maxPolygonVertices];
        const int n = std::min(piece.count, b2_maxPolygonVertices);
        for (int k = 0; k < n; ++k) {
            const glm::vec2 p = State(c).shapeXf.Apply(piece.points[k]);
            pts[k].Set(p.x, p.y);
        }
        if (!ValidPiece(pts, n)) continue;
        b2PolygonShape poly;
        poly.Set(pts, n);
        def.shape = &poly;
        State(c).fixtures.push_back(body->CreateFixture(&def));
        AddToSweep(c, State(c).fixtures.back());
    }
}

}  // namespace dr
