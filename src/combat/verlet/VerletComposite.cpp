#include "combat/verlet/VerletComposite.hpp"

#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "platform/core/FloatBits.hpp"

namespace {

// Subclasses are left to whoever made them: only the two plain kinds take part in a step.
template <class T>
T* Exactly(const std::shared_ptr<Constraint>& constraint) {
    if (!constraint) return nullptr;
    Constraint& c = *constraint;
    return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
}

constexpr std::uint32_t kNegativeZero = 0x80000000u;

// RelaxPair for two points whose z is one and the same finite value other than -0. RelaxPair's
// z arithmetic then changes nothing: the z difference is +0, adding its square to the squared
// length keeps that bit for bit, and adding or taking off its share of the push (a zero of
// either sign) leaves such a z as it is. So only x and y are worked out, by the same operations.
inline void RelaxPairInPlane(glm::vec3& a, glm::vec3& b, float stiffness, float distance,
                             float deltaTime, float stepCoef) {
    const float ax = a.x, ay = a.y, bx = b.x, by = b.y;
    const float nx = ax - bx;
    const float ny = ay - by;
    const float length = std::sqrt(nx * nx + ny * ny);
    if (!(length > 0.0f)) return;
    const float k = stiffness * ((distance - length) / length * stepCoef) * deltaTime;
    const float px = nx * k;
    const float py = ny * k;
    a.x = ax + px;
    a.y = ay + py;
    b.x = bx - px;
    b.y = by - py;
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
    PlanStep();
    Relax(deltaTime);
}

void VerletComposite::ReservePlan() {
    if (m_distanceSteps.capacity() >= constraints.size()) return;
    m_distanceSteps.reserve(constraints.capacity());
    m_pinSteps.reserve(constraints.capacity());
}

void VerletComposite::PlanStep() {
    // The list may have been edited since the last step, so it is read afresh each time; that is
    // one look per constraint instead of one per constraint and pass.
    ReservePlan();
    m_distanceSteps.clear();
    m_pinSteps.clear();
    for (const auto& c : constraints) {
        if (const auto* d = Exactly<DistanceConstraint>(c)) {
            // An empty constraint never moves anything.
            if (d->a && d->b)
                m_distanceSteps.push_back({d->a.get(), d->b.get(), d->stiffness, d->distance});
        } else if (const auto* pin = Exactly<PinConstraint>(c)) {
            if (pin->a) m_pinSteps.push_back({pin->a.get(), pin->pos});
        }
    }
}

bool VerletComposite::AllInOnePlane() const {
    // Every particle the passes touch, and every pin, at one z that RelaxPairInPlane may leave
    // alone. The passes keep it so: pins write that z and nothing else writes any.
    if (m_distanceSteps.empty()) return false;
    const std::uint32_t z = dr::FloatBits(m_distanceSteps.front().a->pos.z);
    if (!std::isfinite(m_distanceSteps.front().a->pos.z) || z == kNegativeZero) return false;
    const auto same = [z](float value) { return dr::FloatBits(value) == z; };
    for (const DistanceStep& d : m_distanceSteps) {
        if (!same(d.a->pos.z) || !same(d.b->pos.z)) return false;
    }
    for (const PinStep& pin : m_pinSteps) {
        if (!same(pin.pos.z)) return false;
    }
    return true;
}

void VerletComposite::Relax(float deltaTime) {
    // Ropes lie in the game's plane and step by 1: their passes skip the z arithmetic and the
    // product with a literal 1, neither of which changes any result.
    const bool flat = AllInOnePlane();
    if (flat && deltaTime == 1.0f) {
        RelaxPasses<true>(1.0f);
    } else if (flat) {
        RelaxPasses<true>(deltaTime);
    } else {
        RelaxPasses<false>(deltaTime);
    }
}

template <bool Flat>
void VerletComposite::RelaxPasses(float deltaTime) {
    // Pins go last in every pass so pinned particles end the step exactly on their pins.
    for (int iteration = 0; iteration < RelaxIterations; ++iteration) {
        for (const DistanceStep& d : m_distanceSteps) {
            if constexpr (Flat) {
                RelaxPairInPlane(d.a->pos, d.b->pos, d.stiffness, d.distance, deltaTime, StepCoef);
            } else {
                RelaxPair(d.a->pos, d.b->pos, d.stiffness, d.distance, deltaTime, StepCoef);
            }
        }
        for (const PinStep& pin : m_pinSteps)
            pin.a->pos = pin.pos;
    }
}
