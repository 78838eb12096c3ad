/*
 * Holds a particle at a point by overwriting its position on every Relax; without one it warns
 * once and does nothing.
 */
#include "combat/verlet/PinConstraint.hpp"

#include <utility>

#include "platform/services/Log.hpp"

namespace {

void WarnIfMissing(const std::shared_ptr<VerletParticle>& a) {
    if (!a) dr::Log::Warning("PinConstraint needs a particle; it will not hold anything.");
}

}  // namespace

PinConstraint::PinConstraint(std::shared_ptr<VerletParticle> a) : a(std::move(a)) {
    WarnIfMissing(this->a);
    if (this->a) pos = this->a->pos;
}

PinConstraint::PinConstraint(std::shared_ptr<VerletParticle> a, glm::vec3 pos)
    : a(std::move(a)), pos(pos) {
    WarnIfMissing(this->a);
    if (this->a) this->a->pos = pos;
}

void PinConstraint::Relax(float /*deltaTime*/, float /*stepCoef*/) {
    // lastPos is left alone, so a dragged pin gives its particle velocity.
    if (a) a->pos = pos;
}
