#pragma once
// Moves on to the scene "Play" once `gotoPlayIn` seconds have passed.
#include "platform/core/Engine.hpp"

class HomeMenu : public dr::Behaviour {
  public:
    float gotoPlayIn = 1.f;
    float time = 0.f;

    void Update() override;
    // Also the target of a button.
    void GotoPlay();
};
