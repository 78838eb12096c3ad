#pragma once
// A button target that forgets every stored preference and restarts the current scene. The
// save file with the player's progress is left alone.
#include "platform/core/Engine.hpp"

class Reset : public dr::Behaviour {
  public:
    void ResetAll();
};
