#pragma once
// Spins its object about the z axis through its own position (counter-clockwise for a positive
// speed).
#include "platform/core/Engine.hpp"

class AutoRotate : public dr::Behaviour {
  public:
    // Degrees per second of game time.
    float speed = 100.f;

    void Update() override;
};
