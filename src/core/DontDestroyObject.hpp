#pragma once
// Marks its whole object (and everything under it) as surviving scene loads.
#include "platform/core/Engine.hpp"

class DontDestroyObject : public dr::Behaviour {
  public:
    void Awake() override { gameObject().DontDestroyOnLoad(); }
};
