#pragma once
// The pause view: the game stands still (time scale 0, state Pause) while it is on the stack.
#include "ui/UIView.hpp"

class UIGamePause : public UIView {
  public:
    void OnPlayClick();
    void OnRestartClick();
    void OnExitClick();

    void ShowView(bool isNew) override;
    void HideView(bool isUpTransparent) override;
    void RemoveView() override;
    // Once the restart is under way the back key must not close the view: that would end the
    // restart halfway and leave the loading overlay over a running game.
    bool OnBack() override;

  private:
    dr::Routine CoRestart();
    // A second tap while the restart is under way must not restart twice.
    dr::RoutineHandle m_restart;
};
