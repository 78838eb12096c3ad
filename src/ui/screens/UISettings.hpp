#pragma once
// The settings view: music, sound effects, handedness and vibration toggles shown as on/off
// sprites, a scrolling header decoration, close and quit; below them the music and effects
// volumes, full screen, the key hints on the run's controls, and the page of keys and pad
// buttons.
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UIView.hpp"
#include "ui/screens/TextureScrollImage.hpp"
#include "ui/screens/VolumeSlider.hpp"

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
    dr::Ref<VolumeSlider> bgmVolume, sfxVolume;
    dr::Ref<dr::Image> fullscreenBtn, hintsBtn;
    dr::SpritePtr switchOn, switchOff;

    void OnTurnBgm();
    void OnTurnSfx();
    void OnTurnLeftRight();
    void OnTurnVibration();
    void OnCloseClick();
    void OnQuitClick();
    // Percent; stored once final.
    void OnBgmVolume(int percent, bool final);
    void OnSfxVolume(int percent, bool final);
    void OnTurnFullscreen();
    void OnTurnHints();
    void OnControlsClick();

    // Whether the game plays full screen (the open window's state, else the stored choice).
    static bool IsFullscreen();

    void Start() override;
    // Keeps the full-screen switch in step with F11 and Alt+Enter.
    void Update() override;

  private:
    static void Show(dr::Image* image, const dr::SpritePtr& sprite);
    // Writes the state captions from the current switches.
    void ShowStates();
    void ShowSwitches();
    dr::Tween m_headerTween;
    bool m_shownFullscreen = false;
};
