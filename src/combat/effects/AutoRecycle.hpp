#pragma once
// Takes an effect out of play a fixed time of game time after each activation: back to its pool
// when it came from one, destroyed otherwise. Like AutoDestroy, the copy is still drawn in the
// frame its time runs out and leaves at that frame's end, so a pooled copy looks the same as a
// new one.
#include "platform/core/Engine.hpp"

class AutoRecycle : public dr::Behaviour {
  public:
    float lifetime = 1.f;

    void OnEnable() override;

  private:
    dr::Routine CoEnd();
};
