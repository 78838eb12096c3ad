#pragma once
// Takes a short-lived effect out of play two seconds of game time after each activation: back to
// its pool when it carries a pool marker, destroyed otherwise.
#include "platform/core/Engine.hpp"

class EffectFX : public dr::Behaviour {
  public:
    static constexpr float kLifetime = 2.f;

    void OnEnable() override;

  private:
    dr::Routine CoDie();
};
