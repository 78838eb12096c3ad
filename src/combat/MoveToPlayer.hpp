#pragma once
// Pulls its object straight to the submarine.
#include "platform/core/Engine.hpp"

class MoveToPlayer : public dr::Behaviour {
  public:
    float speed = 10.f;

    void Update() override;
};
