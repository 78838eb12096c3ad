#pragma once
// What the physics layer records on a collider or a rigidbody: where it sits in Box2D, what its
// fixtures were built from, and the inputs of its last placement. Anyone may read a record; only
// the physics system, which holds a PhysicsKey, may change one. The components' own settings
// stay theirs.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Placement2D.hpp"

class b2Body;
class b2Fixture;

namespace dr {

class PhysicsSystem;
class Rigidbody2D;
class Transform;

// Opens a record for writing; only the physics system makes one.
class PhysicsKey {
    PhysicsKey() = default;
    friend class PhysicsSystem;
};

struct ColliderState {
    Rigidbody2D* body = nullptr;  // attached rigidbody, if any
    int group = -1;               // else the slot of the shared static body it sits on
    b2Body* host = nullptr;       // the body holding the fixtures
    std::vector<b2Fixture*> fixtures;
    int index = -1;  // slot in the system's collider list; -1: not registered
    std::uint32_t serial = 0;
    std::uint32_t builtVersion = 0;  // the shape version the fixtures were built from
    bool dirty = false;              // needs (re)attaching before the next step or query
    int dirtyIndex = -1;
    // What the fixtures were built from.
    int layer = 0;
    bool trigger = false;
    float friction = 0.4f, bounciness = 0.f;
    Placement2D shapeXf;
    const Transform* parent = nullptr;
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
    std::array<Link, kMaxLinks> links{};
    int linkCount = -1;  // -1: not known, the placement is recomputed every step
    const Transform* frame = nullptr;
    glm::vec3 frameScale{0.f};
    std::uint32_t frameEpoch = 0;
    glm::vec2 knownOffset{0.f};
    // How far up the shared body's frame may sit: lowered to the part that was seen moving.
    int frameLimit = kMaxLinks;
    // A placement made through the world (a rigidbody below other objects, a frame tilted out
    // of the plane) is a function of these and the offset; the same inputs as at the last check
    // give the same placement, so a body that only slides skips it (bench_physics_busy under
    // callgrind: 7 k instructions a step fewer).
    struct WorldInputs {
        glm::mat2 linear{1.f};
        glm::vec2 delta{0.f};
        float angle = 0.f;
    };
    bool worldKnown = false;
    WorldInputs world;
    glm::vec2 worldOffset{0.f};
};

class Collider2D;

struct BodyState {
    b2Body* body = nullptr;
    int index = -1;  // slot in the system's body list
    std::vector<Collider2D*> attached;
    glm::vec2 syncedPos{0.f};
    float syncedAngle = 0.f;
    // The transform when the pose was last synced, so an unmoved one skips it: a root object's
    // local placement, another's world stamp.
    bool poseKnown = false;
    std::uint64_t poseStamp = 0;
    // The world rotation last read and its turn about z (all zero: none read yet).
    glm::quat readRotation{0.f, 0.f, 0.f, 0.f};
    float readAngle = 0.f;
    // What that rotation was composed of below a parent: the parent, its world stamp and the
    // local turn.
    const Transform* turnParent = nullptr;
    std::uint64_t turnParentStamp = 0;
    glm::quat turnLocal{0.f, 0.f, 0.f, 0.f};
    glm::vec3 knownPosition{0.f};
    glm::quat knownRotation{1.f, 0.f, 0.f, 0.f};
    // Kept out of Box2D (its b2Body disabled) and moved by the physics system: see there.
    bool outside = false;
    // MovePosition / MoveRotation targets for the next step, and the velocities they replace
    // for that step (also the velocities set while there is no b2Body).
    bool moving = false, turning = false;
    glm::vec2 moveTarget{0.f};
    float turnTarget = 0.f;
    glm::vec2 savedVelocity{0.f};
    float savedAngular = 0.f;
    glm::vec2 frozenPos{0.f};
};

}  // namespace dr
