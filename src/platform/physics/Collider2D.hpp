#pragma once
// Base of the 2D colliders. A collider joins the nearest Rigidbody2D up its hierarchy, or gets a
// static body of its own; its contacts reach OnTriggerEnter2D/Stay2D/Exit2D on its own object
// (and on the attached rigidbody's object when that is another one).
//
// The plain fields (isTrigger, offset, friction, bounciness and the shape sizes of the derived
// classes) may be changed at any time; the physics step picks the change up before it simulates.
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.hpp"
#include "platform/physics/Bounds.hpp"
#include "platform/physics/Placement2D.hpp"

class b2Body;
class b2Fixture;

namespace dr {

class Rigidbody2D;
class PhysicsSystem;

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

  protected:
    void ShapeChanged() { ++shapeVersion_; }

  private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    // Physics state, owned by PhysicsSystem.
    Rigidbody2D* body_ = nullptr;  // attached rigidbody, or nullptr with own_ set
    b2Body* own_ = nullptr;        // own static body when no rigidbody is above
    std::vector<b2Fixture*> fixtures_;
    int index_ = -1;  // slot in the system's collider list
    std::uint32_t serial_ = 0;
    std::uint32_t shapeVersion_ = 0, builtVersion_ = 0;
    bool dirty_ = false;  // needs (re)attaching before the next step or query
    int dirtyIndex_ = -1;
    // What the fixtures were built from.
    int layer_ = 0;
    bool trigger_ = false;
    float friction_ = 0.4f, bounciness_ = 0.f;
    Placement2D shapeXf_;
    const Transform* parent_ = nullptr;
    glm::vec2 syncedPos_{0.f};
    float syncedAngle_ = 0.f;
    // Inputs of the last shape placement, so an unmoved root collider skips it.
    bool poseKnown_ = false;
    glm::vec3 knownPosition_{0.f}, knownScale_{0.f};
    glm::quat knownRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec2 knownOffset_{0.f}, knownBodyPos_{0.f};
    float knownBodyAngle_ = 0.f;
};

}  // namespace dr
