#pragma once
// Holds a particle at a point. Move `pos` between steps to drag the particle along.
#include <memory>

#include <glm/vec3.hpp>

#include "combat/verlet/Constraint.hpp"
#include "combat/verlet/VerletParticle.hpp"

class PinConstraint : public Constraint {
  public:
    // Pins the particle where it is now.
    explicit PinConstraint(std::shared_ptr<VerletParticle> a);
    // Moves the particle to the pin at once; its last position stays, so it keeps that motion.
    PinConstraint(std::shared_ptr<VerletParticle> a, glm::vec3 pos);

    void Relax(float deltaTime, float stepCoef) override;

    std::shared_ptr<VerletParticle> a;
    glm::vec3 pos{0.0f};
};
