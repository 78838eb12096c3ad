#include "combat/verlet/DistanceConstraint.hpp"

#include <glm/geometric.hpp>
#include <utility>

#include "platform/services/Log.hpp"

namespace {

bool HasBoth(const std::shared_ptr<VerletParticle>& a, const std::shared_ptr<VerletParticle>& b) {
    if (a && b) return true;
    dr::Log::Warning("DistanceConstraint needs two particles; it will not move anything.");
    return false;
}

}  // namespace

DistanceConstraint::DistanceConstraint(std::shared_ptr<VerletParticle> a,
                                       std::shared_ptr<VerletParticle> b, float stiffness) {
    if (!HasBoth(a, b)) return;
    if (a == b) {
        dr::Log::Info("Can't constrain a particle to itself!");
        return;
    }
    distance = glm::length(a->pos - b->pos);
    originalDistance = distance;
    this->stiffness = stiffness;
    this->a = std::move(a);
    this->b = std::move(b);
}

DistanceConstraint::DistanceConstraint(std::shared_ptr<VerletParticle> a,
                                       std::shared_ptr<VerletParticle> b, float stiffness,
                                       float distance)
    : a(std::move(a)),
      b(std::move(b)),
      stiffness(stiffness),
      distance(distance),
      originalDistance(distance) {
    HasBoth(this->a, this->b);
}

void DistanceConstraint::Relax(float deltaTime, float stepCoef) {
    if (!a || !b) return;
    const glm::vec3 n = a->pos - b->pos;
    const float length = glm::length(n);
    // Coincident particles give no direction to push along; the next pass sees them apart again
    // as soon as anything else moves one of them.
    if (!(length > 0.0f)) return;
    const float k = stiffness * ((distance - length) / length * stepCoef) * deltaTime;
    a->pos += n * k;
    b->pos -= n * k;
}
