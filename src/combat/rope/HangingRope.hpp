#pragma once
// Hangs a picture (a power-up's sprite, on a child of the object) from a short Verlet chain
// pinned above the object, so the picture lags, swings and sways as the object drifts. Without
// a picture the chain is a slack tether from the pin down to the object. The chain is drawn as
// thin segment sprites. Everything is made when the rope wakes (or on its first frame when it
// was added without Attach); a step allocates nothing.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "combat/verlet/VerletComposite.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Color.hpp"

class HangingRope : public dr::Behaviour {
  public:
    // Links between the pin and the picture.
    int links = 5;
    float linkLength = 0.24f;
    // Where the top of the chain is pinned, from the object's position (world units). At rest
    // the picture hangs this far below the pin, so 'links * linkLength' above the object puts
    // it back on the object.
    glm::vec2 anchorOffset{0.f, 1.2f};
    // The rope is stepped once per physics step with a step of 1, so its particles keep their
    // swing; gravity is in world units per step squared.
    glm::vec3 stepGravity{0.f, -0.004f, 0.f};
    // 30 makes each link correct its whole error per relaxation pass.
    float stiffness = 30.f;
    // A slow side-to-side current on the pin: amplitude in world units, period in seconds.
    float swayAmplitude = 0.08f;
    float swayPeriod = 2.4f;
    float lineWidth = 0.035f;
    dr::Color lineColor{0.82f, 0.88f, 0.92f, 0.9f};
    // Moved to the chain's end every frame; turns with the last link. Its own children keep
    // their local placement.
    dr::Ref<dr::Transform> hanging;

    // Adds a rope to `root`, hanging `picture`, or by default the first child of `root` that
    // carries a sprite renderer (none: the chain tethers the object itself). The picture is put
    // in a new child "RopeEnd", which becomes `hanging`. Call it once the picture is built.
    static HangingRope& Attach(dr::GameObject& root, dr::Transform* picture = nullptr);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    const VerletComposite& composite() const { return m_rope; }
    glm::vec3 AnchorPosition() const;
    glm::vec3 EndPosition() const;
    // Puts the chain straight and still under its pin (after a jump of the object).
    void Settle();

  private:
    static constexpr float kStep = 1.f;

    void Build();
    void DrawSegments();

    VerletComposite m_rope;
    std::shared_ptr<PinConstraint> m_pin;
    // Holds the free end on the object when there is no picture to hang.
    std::shared_ptr<PinConstraint> m_tether;
    std::vector<dr::Ref<dr::Transform>> m_segments;
    glm::vec3 m_lastAnchor{0.f};
    float m_phase = 0.f;
    bool m_built = false;
    bool m_awoken = false;
    bool m_attached = false;
};
