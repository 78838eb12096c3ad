#pragma once
// Shows the kill points of the game controller when its scene starts.
#include "platform/core/Engine.hpp"

namespace dr {
class Text;
}

class MainMenu_GameOver : public dr::Behaviour {
  public:
    dr::Ref<dr::Text> score;
    // Kept for the layout; nothing fills it.
    dr::Ref<dr::Text> best;

    void Start() override;
};
