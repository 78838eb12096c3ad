#pragma once
// Base of the 2D colliders. A collider joins the nearest Rigidbody2D up its hierarchy, or else a
// static body shared with the colliders that move along with it; its contacts reach
// OnTriggerEnter2D/Stay2D/Exit2D on its own object (and on the attached rigidbody's object when
// that is another one).
//
// The plain fields (isTrigger, offset, friction, bounciness and the shape sizes of the derived
// classes) may be changed at any time; the physics step picks the change up before it simulates.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.hpp"
#include "platform/physics/Bounds.hpp"
#include "platform/physics/PhysicsState.hpp"

namespace dr {

class Rigidbody2D;

// One convex piece (count points) or, when count is 0, a circle; in the collider's own space,
// before the offset.
struct ShapePiece {
    const glm::vec2* points = nullptr;
    int count = 0;
    float radius = 0.f;
    bool circle() const { return count == 0; }
};

class Collider2D : public Behaviour {
  public:
    // Room for its fixtures from the start: a pooled collider re-attached mid-run allocates
    // nothing.
    Collider2D() { physics_.fixtures.reserve(2); }
    bool isTrigger = false;
    glm::vec2 offset{0.f};
    float friction = 0.4f;
    float bounciness = 0.f;

    // World-space box around the shape, from the current transform.
    Bounds bounds() const;
    // The body this collider moves with; nullptr when it is static.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(glm::vec2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual int PieceCount() const = 0;
    virtual ShapePiece Piece(int index) const = 0;

    // Re-derives the pieces when the shape settings changed (calls ShapeChanged then).
    virtual void RefreshShape() = 0;

    // The physics layer's record of this collider.
    const ColliderState& physicsState() const { return physics_; }
    ColliderState& physicsState(PhysicsKey) { return physics_; }
    // Changes whenever the pieces change.
    std::uint32_t shapeVersion() const { return shapeVersion_; }

  protected:
    void ShapeChanged() { ++shapeVersion_; }

  private:
    ColliderState physics_;
    std::uint32_t shapeVersion_ = 0;
};

}  // namespace dr
