/*
 * Forwards a rigidbody's calls to its Box2D body, which exists only while state_.body is set.
 * Enabling and disabling register and unregister the component with PhysicsSystem. Velocities set
 * without a body are kept in state_, settings are stored in fields and pushed on if a body exists,
 * and moves and forces are dropped. Angles are degrees at this interface and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.hpp"
#include "platform/physics/PhysicsSystem.hpp"

namespace dr {

void Rigidbody2D::OnEnable() {
    PhysicsSystem::Get().Add(*this);
}

void Rigidbody2D::OnDisable() {
    PhysicsSystem::Get().Remove(*this);
}

void Rigidbody2D::OnDestroy() {
    PhysicsSystem::Get().Remove(*this);
}

// Setters store their field before calling this, because PhysicsSystem is handed the whole
// rigidbody and not the changed value. Without a body the field alone changes.
void Rigidbody2D::ApplySettings() {
    if (state_.body) PhysicsSystem::Get().ApplyBodySettings(*this);
}

void Rigidbody2D::bodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    ApplySettings();
}

void Rigidbody2D::gravityScale(float scale) {
    gravityScale_ = scale;
    if (state_.body) state_.body->SetGravityScale(scale);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!state_.body) return state_.savedVelocity;
    const b2Vec2 v = state_.body->GetLinearVelocity();
    return {v.x, v.y};
}

// With a body the saved value is left alone, and a static body ignores the call.
void Rigidbody2D::velocity(glm::vec2 v) {
    if (!state_.body) {
        state_.savedVelocity = v;  // applies when the body is created
        return;
    }
    if (type_ == RigidbodyType2D::Static) return;
    state_.body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return state_.body ? glm::degrees(state_.body->GetAngularVelocity()) : state_.savedAngular;
}

// The saved value stays in degrees, as the getter returns it unconverted; the body gets radians,
// so 180 becomes about 3.1416.
void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    if (!state_.body) {
        state_.savedAngular = degreesPerSecond;
        return;
    }
    if (type_ == RigidbodyType2D::Static) return;
    state_.body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::mass(float m) {
    // Zero, negative, infinite and NaN masses all become 0.0001, so the stored mass is finite and
    // above zero.
    mass_ = std::isfinite(m) && m > 0 ? m : 1e-4f;
    ApplySettings();
}

void Rigidbody2D::drag(float d) {
    drag_ = d;
    ApplySettings();
}

void Rigidbody2D::angularDrag(float d) {
    angularDrag_ = d;
    ApplySettings();
}

void Rigidbody2D::simulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    ApplySettings();
}

void Rigidbody2D::constraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    ApplySettings();
}

void Rigidbody2D::freezeRotation(bool on) {
    const unsigned bits = static_cast<unsigned>(constraints_);
    const unsigned flag = static_cast<unsigned>(RigidbodyConstraints2D::FreezeRotation);
    // Only the rotation flag changes; position constraints already set survive.
    constraints(static_cast<RigidbodyConstraints2D>(on ? bits | flag : bits & ~flag));
}

glm::vec2 Rigidbody2D::position() const {
    if (!state_.body) {
        const glm::vec3 p = transform().position();
        return {p.x, p.y};
    }
    // Read from the body, so a transform changed since the last sync does not show here yet.
    const b2Vec2 p = state_.body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::position(glm::vec2 p) {
    if (!state_.body) return;
    state_.body->SetTransform(b2Vec2(p.x, p.y), state_.body->GetAngle());
}

float Rigidbody2D::rotation() const {
    if (state_.body) return glm::degrees(state_.body->GetAngle());
    // This fallback lies within -180 to 180 degrees, while a body's angle is not wrapped: a body
    // turned to 370 reports 370, its transform 10.
    const glm::vec3 x = transform().rotation() * glm::vec3(1.f, 0.f, 0.f);
    return glm::degrees(std::atan2(x.y, x.x));
}

void Rigidbody2D::rotation(float degrees) {
    if (!state_.body) return;
    state_.body->SetTransform(state_.body->GetPosition(), glm::radians(degrees));
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!state_.body) return position();
    const b2Vec2 c = state_.body->GetWorldCenter();
    return {c.x, c.y};
}

// Only records the target, so position() is unchanged on return and a later call replaces an
// earlier target still pending.
void Rigidbody2D::MovePosition(glm::vec2 p) {
    if (!state_.body || type_ == RigidbodyType2D::Static) return;
    state_.moving = true;
    state_.moveTarget = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!state_.body || type_ == RigidbodyType2D::Static) return;
    state_.turning = true;
    state_.turnTarget = glm::radians(degrees);
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!state_.body || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes velocity at once, by impulse over mass: 6 on a mass of 2 adds 3. A
        // force builds up until the next step. The true wakes a sleeping body, which would
        // otherwise ignore both.
        state_.body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    } else {
        state_.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (!state_.body || type_ != RigidbodyType2D::Dynamic) return;
    // Off the centre of mass this also turns the body: a force of (0, 10) applied 2 units to its
    // right adds a torque of 20.
    const b2Vec2 f(force.x, force.y), p(worldPoint.x, worldPoint.y);
    if (mode == ForceMode2D::Impulse) {
        state_.body->ApplyLinearImpulse(f, p, true);
    } else {
        state_.body->ApplyForce(f, p, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!state_.body || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        state_.body->ApplyAngularImpulse(torque, true);
    } else {
        state_.body->ApplyTorque(torque, true);
    }
}

}  // namespace dr
