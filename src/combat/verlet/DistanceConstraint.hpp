#pragma once
// Keeps two particles at a rest length, pushing them apart or pulling them together equally.
#include <memory>

#include "combat/verlet/Constraint.hpp"
#include "combat/verlet/VerletParticle.hpp"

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
