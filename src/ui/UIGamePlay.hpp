#pragma once
// The run's control view: hold-to-climb and hold-to-fire buttons, rocket and shield buttons and
// the ammunition counters, in a right-handed or a left-handed layout. The controls only call
// the submarine's operations, which apply their own rates, stock checks and sounds.
#include <vector>

#include "platform/ui/Text.hpp"
#include "ui/UIView.hpp"

class UIGamePlay : public UIView {
  public:
    bool isMoveUp = false;
    dr::Ref<dr::Text> bullet;
    dr::Ref<dr::Text> rocket;
    dr::Ref<dr::Text> leftBullet;
    dr::Ref<dr::Text> leftRocket;
    bool isFire = false;
    std::vector<dr::Ref<dr::GameObject>> rightHandUis;
    std::vector<dr::Ref<dr::GameObject>> leftHandUis;
    dr::Ref<dr::GameObject> rightShield;
    dr::Ref<dr::GameObject> leftShield;

    void MoveUp() { isMoveUp = true; }
    void MoveUpOff() { isMoveUp = false; }
    void FireGun() { isFire = true; }
    void FireGunOff() { isFire = false; }
    void FireRocket();
    void UseShield();
    void ShowShield();
    void HideShield();

    void ShowView(bool isNew) override;
    void Update() override;
    void OnDisable() override;
};
