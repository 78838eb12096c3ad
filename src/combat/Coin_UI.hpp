#pragma once
// Mirrors the profile's coin count in a text.
#include "platform/core/Engine.hpp"
#include "platform/ui/Text.hpp"

class Coin_UI : public dr::Behaviour {
  public:
    dr::Ref<dr::Text> coin;

    void Update() override;

  private:
    int m_shown = -1;
};
