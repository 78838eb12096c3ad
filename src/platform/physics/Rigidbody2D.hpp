#pragma once
// A 2D body. Dynamic bodies are moved by the simulation and write their position and z rotation
// back to the Transform; kinematic and static bodies follow their Transform (or their velocity,
// for a kinematic body). Settings made while the object is inactive apply when it activates.
//
// Bodies never fall asleep: game code switches gravity on and off on resting bodies and expects
// them to react at once.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/physics/PhysicsState.hpp"

namespace dr {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class Rigidbody2D final : public Component {
  public:
    Rigidbody2D() { state_.attached.reserve(4); }
    RigidbodyType2D bodyType() const { return type_; }
    void bodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void isKinematic(bool kinematic) {
        bodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    float gravityScale() const { return gravityScale_; }
    void gravityScale(float scale);
    // World units per second.
    glm::vec2 velocity() const;
    void velocity(glm::vec2 v);
    // Degrees per second.
    float angularVelocity() const;
    void angularVelocity(float degreesPerSecond);
    // The body's mass, whatever the size of its colliders (1 unless set).
    float mass() const { return mass_; }
    void mass(float m);
    float drag() const { return drag_; }
    void drag(float d);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float d);
    // A body that is not simulated keeps its settings but neither moves nor touches anything.
    bool simulated() const { return simulated_; }
    void simulated(bool on);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void constraints(RigidbodyConstraints2D c);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void freezeRotation(bool on);

    // The body's place in the simulation (the Transform follows after the next step).
    glm::vec2 position() const;
    void position(glm::vec2 p);
    // Degrees about z.
    float rotation() const;
    void rotation(float degrees);
    glm::vec2 worldCenterOfMass() const;

    // Moves the body there during the next physics step, sweeping through what lies between.
    void MovePosition(glm::vec2 p);
    void MoveRotation(float degrees);

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The physics layer's record of this body.
    const BodyState& physicsState() const { return state_; }
    BodyState& physicsState(PhysicsKey) { return state_; }

  private:
    void ApplySettings();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.f;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    BodyState state_;
};

}  // namespace dr
