#pragma once
// The full-screen overlay that covers every restart: fades in before the world reloads and out
// when the reload is done. Never pushed on the view stack; its fades run on game time.
#include "platform/ui/CanvasGroup.hpp"
#include "ui/UIView.hpp"

class UILoading : public UIView {
  public:
    static constexpr float kFadeSeconds = 0.5f;

    dr::Ref<dr::CanvasGroup> canvasGroup;

    void Show();
    void Hide();
    dr::Routine CoHide();
};
