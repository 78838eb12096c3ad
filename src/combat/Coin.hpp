#pragma once
// A coin of a level block: shown with its block, collected when the submarine touches it.
#include <glm/vec3.hpp>

#include "platform/core/Engine.hpp"

class Coin : public dr::Behaviour {
  public:
    dr::Template CollectedEffect;
    glm::vec3 m_originalPosition{0.f};

    void Show();
    void Collect();

    void Awake() override;
    void Start() override;
};
