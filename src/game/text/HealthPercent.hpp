#pragma once
// The one damage readout of the HUD: "-15" beside the submarine for a second after each hit.
#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"

namespace dr {
class Text;
}

class HealthPercent : public dr::Behaviour {
  public:
    // From the submarine's position, in world units.
    glm::vec2 offset{0.f, 1.2f};
    // The text on this object, taken on the first frame.
    dr::Ref<dr::Text> healthPercent;

    void Start() override;
    void ShowDamage(int damage);
    dr::Routine CoShowDamage(int damage);

  private:
    bool m_showing = false;
};
