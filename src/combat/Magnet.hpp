#pragma once
// The submarine's magnet: while on, every coin entering its reach flies to the submarine.
#include "platform/core/Engine.hpp"

namespace dr {
class Collider2D;
}

class Magnet : public dr::Behaviour {
  public:
    float timer = 0.f;
    float timeCounter = 0.f;

    void init(float time);

    void Update() override;
    void OnTriggerEnter2D(dr::Collider2D& other) override;
};
