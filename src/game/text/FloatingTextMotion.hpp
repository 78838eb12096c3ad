#pragma once
// How a floating text lives: it rises and fades for `lifetime` seconds of game time, then goes
// back to its pool when it came from one, or is destroyed. The rise is the Transform's own
// offset, so the copy's placement (its anchored position) stays where it was put. A copy whose
// Transform was set to a world point instead is put over that point on its first frame.
#include "platform/core/Engine.hpp"

class FloatingTextMotion : public dr::Behaviour {
  public:
    float lifetime = 1.f;
    // Canvas units per second.
    float riseSpeed = 120.f;
    // The last part of the life, as a fraction of it, over which a CanvasGroup on the object
    // fades out.
    float fadeFraction = 0.5f;

    void OnEnable() override;
    void Update() override;

    float age() const { return m_age; }

  private:
    void TakePlace();
    void Apply();
    void End();

    float m_age = 0.f;
    bool m_placed = false;
    // The offset this component last gave the Transform.
    glm::vec3 m_written{0.f};
};
