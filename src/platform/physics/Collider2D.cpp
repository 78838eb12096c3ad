/*
 * Registers a collider with the physics system while it is enabled and answers questions about its
 * shape and body. The body and point queries read the physics record, and let the system prepare
 * first when that record is dirty. The bounds are worked out from the shape pieces and the current
 * transform instead, without the fixtures.
 */
#include "platform/physics/Collider2D.hpp"

#include <box2d/box2d.h>

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace dr {

void Collider2D::OnEnable() {
    PhysicsSystem::Get().Add(*this);
}

void Collider2D::OnDisable() {
    PhysicsSystem::Get().Remove(*this);
}

void Collider2D::OnDestroy() {
    PhysicsSystem::Get().Remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (physics_.dirty) PhysicsSystem::Get().Prepare();
    return physics_.body;
}

Bounds Collider2D::bounds() const {
    // The pieces are a cache of the shape settings; refreshing them here changes nothing else.
    const_cast<Collider2D*>(this)->RefreshShape();
    const Transform& t = transform();
    const glm::mat4 m = t.localToWorldMatrix();
    Placement2D world;
    world.m = glm::mat2(m[0].x, m[0].y, m[1].x, m[1].y);
    // The offset is in the collider's own space, so it is rotated and scaled before it is added to
    // the position.
    world.t = glm::vec2(m[3].x, m[3].y) + world.m * offset;
    const float z = m[3].z;
    bool any = false;
    glm::vec2 lo{0.f}, hi{0.f};
    auto grow = [&](glm::vec2 p) {
        // The first point replaces the starting zeros; otherwise every box would reach to the
        // world origin.
        lo = any ? glm::min(lo, p) : p;
        hi = any ? glm::max(hi, p) : p;
        any = true;
    };
    for (int i = 0; i < PieceCount(); ++i) {
        const ShapePiece piece = Piece(i);
        if (piece.circle()) {
            const glm::vec2 c = world.Apply(glm::vec2(0.f));
            const float r = piece.radius * world.Stretch();
            grow(c - glm::vec2(r));
            grow(c + glm::vec2(r));
        } else {
            for (int k = 0; k < piece.count; ++k)
                grow(world.Apply(piece.points[k]));
        }
    }
    // A shape without pieces gives a box of no size at the offset position.
    if (!any) return Bounds(glm::vec3(world.t, z), glm::vec3(0.f));
    return Bounds::FromMinMax(glm::vec3(lo, z), glm::vec3(hi, z));
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
    if (physics_.dirty) PhysicsSystem::Get().Prepare();
    for (const b2Fixture* f : physics_.fixtures) {
        if (f->TestPoint(b2Vec2(worldPoint.x, worldPoint.y))) return true;
    }
    return false;
}

}  // namespace dr
