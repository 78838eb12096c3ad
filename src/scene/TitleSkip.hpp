#pragma once
// Skips the title sequence on its first frame, as the player's tap on it would (the
// --skip-title launch option).
#include "platform/core/Engine.hpp"

class TitleSkip : public dr::Behaviour {
  public:
    void Start() override;
};
