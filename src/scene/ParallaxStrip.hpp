#pragma once
// A background strip of two 20-unit tiles that drifts left at a fraction of the world's speed
// while a run goes on, wrapping around so that it never ends.
#include "platform/core/Engine.hpp"

class ParallaxStrip : public dr::Behaviour {
  public:
    static constexpr float kTileWidth = 20.f;
    // Fraction of GameManager's Speed (the far reef moves slowest).
    float factor = 0.2f;

    void Update() override;
};
