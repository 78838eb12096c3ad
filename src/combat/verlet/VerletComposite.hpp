#pragma once
// A set of particles and the constraints between them, stepped by its owner (a rope, a chain).
// Build it once, then call ForceUpdate every fixed step and read particles[i]->pos; a step never
// allocates. Drag a pinned end by writing its PinConstraint's pos before the step.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/verlet/Constraint.hpp"
#include "combat/verlet/DistanceConstraint.hpp"
#include "combat/verlet/PinConstraint.hpp"
#include "combat/verlet/VerletParticle.hpp"

class VerletComposite {
  public:
    static constexpr int RelaxIterations = 60;
    static constexpr float StepCoef = 1.0f / RelaxIterations;

    VerletComposite() = default;
    // A copy would share its particles with the original; move it instead.
    VerletComposite(const VerletComposite&) = delete;
    VerletComposite& operator=(const VerletComposite&) = delete;
    VerletComposite(VerletComposite&&) = default;
    VerletComposite& operator=(VerletComposite&&) = default;

    std::shared_ptr<VerletParticle> AddParticle(glm::vec3 pos);

    template <class T, class... Args>
    std::shared_ptr<T> AddConstraint(Args&&... args) {
        auto constraint = std::make_shared<T>(std::forward<Args>(args)...);
        constraints.push_back(constraint);
        ReservePlan();
        return constraint;
    }

    // Appends `count` particles evenly spaced from `from` to `to`, each joined to the next at the
    // spacing it was built with. Returns the index of the first new particle.
    std::size_t AddChain(glm::vec3 from, glm::vec3 to, int count, float stiffness);

    glm::vec3 Gravity() const { return m_gravity; }
    void Gravity(glm::vec3 value) { m_gravity = value; }
    float Friction() const { return m_friction; }
    void Friction(float value) { m_friction = value; }

    void SetStiffness(float stiffness);
    // Shortens every rest length to a fifth; calls add up.
    void SetTightDistance();
    void SetRollBackDistance();

    void ForceUpdate(float deltaTime);

    // Edited directly between steps; each step reads them afresh. Constraints share their
    // particles, so a particle taken out of the list stays valid for the constraints that still
    // hold it. (Constraints pushed here rather than through AddConstraint may cost the next step
    // one allocation.)
    std::vector<std::shared_ptr<VerletParticle>> particles;
    std::vector<std::shared_ptr<Constraint>> constraints;

  private:
    // What a step works from: the constraints that take part, read once per step (nothing changes
    // them while it runs), so the relaxation passes neither tell kinds apart nor chase handles.
    struct DistanceStep {
        VerletParticle* a;
        VerletParticle* b;
        float stiffness;
        float distance;
    };
    struct PinStep {
        VerletParticle* a;
        glm::vec3 pos;
    };

    // Grows the step's storage with the list, so steps after building allocate nothing.
    void ReservePlan();
    void PlanStep();
    bool AllInOnePlane() const;
    void Relax(float deltaTime);
    // Inlined into Relax once per kind of step.
    template <bool Flat>
    inline void RelaxPasses(float deltaTime);

    glm::vec3 m_gravity{0.0f, 0.2f, 0.0f};
    float m_friction = 0.99f;
    // Kept between steps only for their storage: a warm step allocates nothing.
    std::vector<DistanceStep> m_distanceSteps;
    std::vector<PinStep> m_pinSteps;
};
