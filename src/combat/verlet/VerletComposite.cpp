#include "combat/verlet/VerletComposite.hpp"

#include <typeinfo>

namespace {

// Subclasses are left to whoever made them: only the two plain kinds take part in a step.
template <class T>
T* Exactly(const std::shared_ptr<Constraint>& constraint) {
    if (!constraint) return nullptr;
    Constraint& c = *constraint;
    return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
}

}  // namespace

std::shared_ptr<VerletParticle> VerletComposite::AddParticle(glm::vec3 pos) {
    auto particle = std::make_shared<VerletParticle>(pos);
    particles.push_back(particle);
    return particle;
}

std::size_t VerletComposite::AddChain(glm::vec3 from, glm::vec3 to, int count, float stiffness) {
    const std::size_t first = particles.size();
    if (count <= 0) return first;
    particles.reserve(first + static_cast<std::size_t>(count));
    std::shared_ptr<VerletParticle> previous;
    for (int i = 0; i < count; ++i) {
        const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        auto particle = AddParticle(from + (to - from) * t);
        if (previous) AddConstraint<DistanceConstraint>(previous, particle, stiffness);
        previous = std::move(particle);
    }
    return first;
}

void VerletComposite::SetStiffness(float stiffness) {
    for (const auto& c : constraints) {
        if (auto* d = Exactly<DistanceConstraint>(c)) d->stiffness = stiffness;
    }
}

void VerletComposite::SetTightDistance() {
    for (const auto& c : constraints) {
        if (auto* d = Exactly<DistanceConstraint>(c)) d->distance /= 5.0f;
    }
}

void VerletComposite::SetRollBackDistance() {
    for (const auto& c : constraints) {
        if (auto* d = Exactly<DistanceConstraint>(c)) d->distance = d->originalDistance;
    }
}

void VerletComposite::ForceUpdate(float deltaTime) {
    // The carried motion is scaled by the step as well as the friction: ropes stay calm.
    for (const auto& p : particles) {
        if (!p) continue;
        const glm::vec3 v = (p->pos - p->lastPos) * m_friction;
        p->lastPos = p->pos;
        p->pos = p->pos + m_gravity * deltaTime + v * deltaTime;
    }
    // Pins go last in every pass so pinned particles end the step exactly on their pins. The
    // kinds are told apart in place, so a step needs no scratch list and allocates nothing.
    for (int iteration = 0; iteration < RelaxIterations; ++iteration) {
        for (const auto& c : constraints) {
            if (auto* d = Exactly<DistanceConstraint>(c))
                d->DistanceConstraint::Relax(deltaTime, StepCoef);
        }
        for (const auto& c : constraints) {
            if (auto* pin = Exactly<PinConstraint>(c))
                pin->PinConstraint::Relax(deltaTime, StepCoef);
        }
    }
}
