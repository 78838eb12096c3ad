#pragma once
// The shop: one horizontal list of submarines and ammunition, scrolled by drag or by the arrow
// buttons. The top bar shows its back button while the shop is open.
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/ScrollToItem.hpp"
#include "ui/UIView.hpp"

class UIShop : public UIView {
  public:
    // Content units per second given to the list by an arrow button.
    static constexpr float kScrollSpeed = 1500.f;
    static constexpr float kEndTolerance = 0.001f;

    dr::Ref<dr::Button> leftScrollBtn;
    dr::Ref<dr::Button> rightScrollBtn;
    dr::Ref<dr::ScrollRect> scrollRect;
    dr::Ref<dr::Transform> scrollRoot;
    dr::Ref<dr::ScrollToItem> ensureVisible;
    dr::Ref<dr::RectTransform> bullet;
    dr::Ref<dr::RectTransform> missile;
    dr::Ref<dr::RectTransform> autoItem;

    void ShowView(bool isNew) override;
    void RemoveView() override;

    void GotoBullet();
    void GotoMissile();
    void GotoAuto();

    void OnLeftClick();
    void OnRightClick();
    void UdpateScrollBtns();

    void LateUpdate() override;

  private:
    void GotoItem(dr::RectTransform* item);
    void SetVelocityX(float x);
    dr::Routine CoMove(float x);
};
