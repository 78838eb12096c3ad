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
    // Room for its fixtures from the start: a pooled collider re-attached mid-run allocates
    // nothing.
    Collider2D() { fixtures_.reserve(2); }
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
    Rigidbody2D* body_ = nullptr;  // attached rigidbody, if any
    int group_ = -1;               // else the slot of the shared static body it sits on
    b2Body* host_ = nullptr;       // the body holding the fixtures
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
    // Inputs of the last shape placement. Within its host's frame (the rigidbody's object, or
    // the ancestor the shared body follows) the shape stays put while the local placements from
    // this object up to the frame and the offset are unchanged, whatever the frame does.
    struct Link {
        const Transform* t;
        // A version of the link at which its local values were the remembered ones.
        mutable std::uint32_t version;
        glm::vec3 position, scale;
        glm::quat rotation;
    };
    static constexpr int kMaxLinks = 3;
    std::array<Link, kMaxLinks> links_{};
    int linkCount_ = -1;  // -1: not known, the placement is recomputed every step
    const Transform* frame_ = nullptr;
    glm::vec3 frameScale_{0.f};
    std::uint32_t frameEpoch_ = 0;
    glm::vec2 knownOffset_{0.f};
    // How far up the shared body's frame may sit: lowered to the part that was seen moving.
    int frameLimit_ = kMaxLinks;
};

}  // namespace dr
