#pragma once
// The intro played once when the game boots: a fade overlay lifts while the submarine glides in,
// the title and its start button fade in, then the whole title fades away and tells the game
// controller through onComplete. A tap on the skip button ends it at once.
#include <functional>

#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/UIView.hpp"

class UITitle : public UIView {
  public:
    dr::Ref<dr::CanvasGroup> canvasGroup;
    std::function<void()> onComplete;
    dr::Ref<dr::Button> startBtn;
    dr::Ref<dr::CanvasGroup> fadeCanvasGroup;
    dr::Ref<dr::CanvasGroup> titleCanvasGroup;
    dr::Ref<dr::CanvasGroup> startBtnCanvasGroup;

    void Start() override;
    // The skip action.
    void OnFastClick();

  private:
    dr::Routine CoStart();
    void Complete();
    bool m_completed = false;
};
