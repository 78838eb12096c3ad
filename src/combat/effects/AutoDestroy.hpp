#pragma once
// Destroys its object a fixed time of game time after it was created (effects made without a
// pool).
#include "platform/core/Engine.hpp"

class AutoDestroy : public dr::Behaviour {
  public:
    float destroyAfterTime = 3.f;

    void Awake() override;
};
