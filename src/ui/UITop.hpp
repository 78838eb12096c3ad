#pragma once
// The top bar of a run: distance, shield energy bar with its button and the "full" hint, the
// water-depth arrow, and one of two corner buttons (pause during a run, back in the shop).
#include <cstdint>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/TweenAnimation.hpp"
#include "ui/UIShineEffect.hpp"

class UITop : public dr::Behaviour {
  public:
    dr::Ref<dr::Button> backButton;
    dr::Ref<dr::Button> pauseButton;
    dr::Ref<dr::Button> ShieldBut;
    dr::Ref<dr::Image> shieldEnergyBar;
    dr::Ref<dr::Text> score;
    dr::Ref<dr::Text> distance;
    dr::Ref<dr::RectTransform> waterDepthArrow;
    dr::Ref<dr::GameObject> fullCanTouch;
    dr::Ref<TweenAnimation> fullCanTochTweenAnim;
    dr::Ref<UIShineEffect> fullCannTouchShinyEffect;

    void ShowUI();
    void HideUI();
    void EnableBackButton();
    void EnablePauseButton();
    void OnBackClick();
    void OnPauseClick();
    // The top bar's shield button raises the submarine's shield.
    void OnShieldClick();

    // Degrees about z for a submarine at world height y: -45 deep down to +45 near the surface.
    static float DepthArrowAngle(float y);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void TurnDepthArrow(dr::Transform& arrow, float degrees);
    // The arrow's angles as last set here, valid while its local version is still arrowVersion_.
    glm::vec3 arrowEuler_{0.f};
    std::uint32_t arrowVersion_ = 0;
    bool arrowKnown_ = false;
};
