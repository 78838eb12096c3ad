#pragma once
// The stretch of seabed under the start screen: the first level block of a run waits right of
// the view, so this piece fills the view until the world starts to scroll, slides out with it,
// and is back in place whenever the start screen shows again.
#include "platform/core/Engine.hpp"

class StartSeabed : public dr::Behaviour {
  public:
    static constexpr float kWidth = 20.f;

    void Update() override;
};
