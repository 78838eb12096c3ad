#pragma once
// Keeps two particles at a rest length, pushing them apart or pulling them together equally.
#include <memory>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "combat/verlet/Constraint.hpp"
#include "combat/verlet/VerletParticle.hpp"

// One correction of a pair of points towards `distance`. A lone constraint and a composite's step
// both go through here, so they move particles by exactly the same arithmetic.
inline void RelaxPair(glm::vec3& a, glm::vec3& b, float stiffness, float distance, float deltaTime,
                      float stepCoef) {
    const glm::vec3 pa = a;
    const glm::vec3 pb = b;
    const glm::vec3 n = pa - pb;
    const float length = glm::length(n);
    // Coincident particles give no direction to push along; the next pass sees them apart again
    // as soon as anything else moves one of them. A point paired with itself always stops here,
    // so reading both before writing either is safe.
    if (!(length > 0.0f)) return;
    const float k = stiffness * ((distance - length) / length * stepCoef) * deltaTime;
    const glm::vec3 push = n * k;
    a = pa + push;
    b = pb - push;
}

class DistanceConstraint : public Constraint {
  public:
    // Rest length = the particles' separation now. The same particle twice gives an empty
    // constraint that never moves anything.
    DistanceConstraint(std::shared_ptr<VerletParticle> a, std::shared_ptr<VerletParticle> b,
                       float stiffness);
    DistanceConstraint(std::shared_ptr<VerletParticle> a, std::shared_ptr<VerletParticle> b,
                       float stiffness, float distance);

    void Relax(float deltaTime, float stepCoef) override;

    std::shared_ptr<VerletParticle> a;
    std::shared_ptr<VerletParticle> b;
    float stiffness = 0.0f;
    float distance = 0.0f;
    // What SetRollBackDistance returns to after the rope was tightened.
    float originalDistance = 0.0f;
};
