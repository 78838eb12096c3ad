#pragma once
// Returns its object to the pool a fixed time of game time after it was enabled.
#include "platform/core/Engine.hpp"

class RecycleAfterTime : public dr::Behaviour {
  public:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDespawn();

    float m_timeOut = 2.f;
    float m_endTime = 0.f;
};
