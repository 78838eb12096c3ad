#pragma once
// The health bar over the submarine: the fill's x scale is the fraction of health left.
#include "platform/core/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"

class HpBar : public dr::Behaviour {
  public:
    dr::Ref<dr::SpriteRenderer> hpRenderer;

    void Start() override;
    void UpdateUI(int hp, int maxHp);
};
