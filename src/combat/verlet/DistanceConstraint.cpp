/*
 * Links two particles and, on Relax, lets RelaxPair rewrite both positions in place; with a
 * particle missing the link stays inert.
 */
#include "combat/verlet/DistanceConstraint.hpp"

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
    // Both early returns leave the members a and b null, which is what makes Relax skip this link.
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
    // The parameters were moved from above, so the check must read the members.
    HasBoth(this->a, this->b);
}

void DistanceConstraint::Relax(float deltaTime, float stepCoef) {
    // With stiffness 30, stepCoef 1/60, deltaTime 1, rest length 1 and separation 2, each particle
    // moves 0.5 inwards.
    if (a && b) RelaxPair(a->pos, b->pos, stiffness, distance, deltaTime, stepCoef);
}
