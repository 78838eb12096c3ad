#pragma once
// Shakes the object it sits on (the camera) for a short while: every frame the pose is the one
// taken when the shake was asked for plus a random offset whose strength falls by shakeDecay per
// frame. When the strength is spent the object goes back to the pose it had before the shaking
// began, so repeated hits never walk the camera away.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Engine.hpp"

class ShakeCamera : public dr::Behaviour {
  public:
    bool shakePosition = false;
    bool shakeRotation = false;
    float shakeIntensity = 0.5f;
    float shakeDecay = 0.02f;
    glm::vec3 OriginalPos{0.f};
    glm::quat OriginalRot{1.f, 0.f, 0.f, 0.f};
    bool isShakeRunning = false;

    // Starts a shake; during a running one it only takes the current pose as the new centre.
    void DoShake();

    void OnDisable() override;

  private:
    dr::Routine ProcessShake();
    void Restore();

    // The pose before the first shake of a series: where the object returns when it ends.
    glm::vec3 m_restPos{0.f};
    glm::quat m_restRot{1.f, 0.f, 0.f, 0.f};
    dr::RoutineHandle m_shake;
};
