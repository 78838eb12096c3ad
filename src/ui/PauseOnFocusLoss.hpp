#pragma once
// Opens the pause view when the window loses the focus during a run. The game never resumes by
// itself: the player closes the pause view.
#include "platform/core/Engine.hpp"

class PauseOnFocusLoss : public dr::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnFocusChanged(bool focused);

  private:
    int m_listener = -1;
};
