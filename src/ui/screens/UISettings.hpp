#pragma once
// The settings view: music, sound effects, handedness and vibration toggles shown as on/off
// sprites, a scrolling header decoration, close and quit.
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UIView.hpp"
#include "ui/screens/TextureScrollImage.hpp"

class UISettings : public UIView {
  public:
    static constexpr float kHeaderScrollSeconds = 10.f;

    dr::Ref<dr::Image> sfxBtn;
    dr::Ref<dr::Image> bgmBtn;
    dr::Ref<dr::Image> leftRightBtn;
    dr::Ref<dr::Image> vibBtn;
    dr::SpritePtr bgmOn, bgmOff;
    dr::SpritePtr sfxOn, sfxOff;
    dr::SpritePtr leftRightOn, leftRightOff;
    dr::SpritePtr vibOn, vibOff;
    dr::Ref<TextureScrollImage> headerDeco;
    // Optional captions naming each switch's state in words.
    dr::Ref<dr::Text> bgmState, sfxState, leftRightState, vibState;

    void OnTurnBgm();
    void OnTurnSfx();
    void OnTurnLeftRight();
    void OnTurnVibration();
    void OnCloseClick();
    void OnQuitClick();

    void Start() override;

  private:
    static void Show(dr::Image* image, const dr::SpritePtr& sprite);
    // Writes the state captions from the current switches.
    void ShowStates();
    dr::Tween m_headerTween;
};
