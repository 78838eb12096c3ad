// What Box2D leaves to this system: the trigger-only kinematic bodies and trigger groups kept
// outside it, and how those bodies move (the pairs they make: TriggerPairs.cpp).
#include <algorithm>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace dr {
bool PhysicsSystem::WantsOutside(const Rigidbody2D& rb) const {
    if (!rb.simulated() || rb.bodyType() != RigidbodyType2D::Kinematic) return false;
    return std::all_of(State(rb).attached.begin(), State(rb).attached.end(),
                       [](const Collider2D* c) { return State(*c).trigger; });
}

void PhysicsSystem::PlaceBody(Rigidbody2D& rb) {
    b2Body* b = State(rb).body;
    if (!b) return;
    State(rb).outside = WantsOutside(rb);
    const bool enabled = rb.simulated() && !State(rb).outside;
    // Disabling drops the body's Box2D contacts; the sweep takes its pairs over in the same step.
    if (b->IsEnabled() != enabled) b->SetEnabled(enabled);
}

// Box2D's own integration of a kinematic body (velocity limits included), so a body moves the
// same inside the solver or out of it.
void PhysicsSystem::MoveOutsideBodies(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        if (!State(*rb).outside) continue;
        b2Body* b = State(*rb).body;
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        if (v.x == 0.f && v.y == 0.f && w == 0.f) continue;
        const b2Vec2 translation = dt * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            v *= b2_maxTranslation / translation.Length();
            b->SetLinearVelocity(v);
        }
        const float rotation = dt * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            w *= b2_maxRotation / b2Abs(rotation);
            b->SetAngularVelocity(w);
        }
        b2Vec2 c = b->GetPosition();
        float a = b->GetAngle();
        c += dt * v;
        a += dt * w;
        b->SetTransform(c, a);
    }
}

}  // namespace dr
