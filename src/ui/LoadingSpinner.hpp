#pragma once
// Turns the loading spinner in fixed steps on real time, so it keeps going at any time scale.
#include "platform/core/Engine.hpp"

class LoadingSpinner : public dr::Behaviour {
  public:
    float stepDegrees = 45.f;
    float stepSeconds = 0.1f;

    void Update() override;

  private:
    float m_elapsed = 0.f;
};
