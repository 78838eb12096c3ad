#pragma once
// Copies another object's x and/or y every frame (backgrounds that travel with the camera).
#include "platform/core/Engine.hpp"

class FollowObject : public dr::Behaviour {
  public:
    // The main camera's object when left empty.
    dr::Ref<dr::Transform> target;
    bool followX = true;
    bool followY = true;

    void Start() override;
    void Update() override;
};
