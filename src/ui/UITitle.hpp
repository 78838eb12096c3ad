#pragma once
// The intro played once when the game boots: a fade overlay lifts while the submarine glides in,
// the title and its start button fade in, then the whole title fades away and tells the game
// controller through onComplete. A tap on the skip button, or any key or pad button, ends it at
// once; the start button asks for a tap on a touch screen and for a key elsewhere.
#include <functional>

#include "game/IntroSequence.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "tables/UILocalText.hpp"
#include "ui/UIView.hpp"

class UITitle : public UIView, public IntroSequence {
  public:
    dr::Ref<dr::CanvasGroup> canvasGroup;
    std::function<void()> onComplete;
    dr::Ref<dr::Button> startBtn;
    dr::Ref<dr::CanvasGroup> fadeCanvasGroup;
    dr::Ref<dr::CanvasGroup> titleCanvasGroup;
    dr::Ref<dr::CanvasGroup> startBtnCanvasGroup;
    // The start button's label and the string ids it shows with and without a touch screen.
    dr::Ref<UILocalText> startLabel;
    static constexpr int kTapToStartId = 1001;
    static constexpr int kPressAnyKeyId = 1010;

    // Sets onComplete and shows the title.
    void PlayIntro(std::function<void()> done) override;
    void Start() override;
    void Update() override;
    // The skip action.
    void OnFastClick();

  private:
    dr::Routine CoStart();
    void Complete();
    bool m_completed = false;
};
