#pragma once
// A zone of a level block that reveals hidden objects when the submarine enters it.
#include <vector>

#include "platform/core/Engine.hpp"

namespace dr {
class Collider2D;
}

class TriggerEnemy : public dr::Behaviour {
  public:
    std::vector<dr::Ref<dr::GameObject>> Objects;

    void Awake() override;
    void OnTriggerEnter2D(dr::Collider2D& other) override;
};
