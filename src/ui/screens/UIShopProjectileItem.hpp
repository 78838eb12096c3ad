#pragma once
// A shop entry selling packs of one kind of ammunition (bullets, rockets or the automatic
// weapon). Holding the buy button keeps buying: first after 0.4 s, then every 0.2 s.
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "ui/screens/UIShopItem.hpp"

struct TBProjectile;

class UIShopProjectileItem : public UIShopItem {
  public:
    static constexpr float kFirstRepeat = 0.4f;
    static constexpr float kRepeat = 0.2f;

    int projectileId = 1;
    dr::Ref<dr::Text> priceAmount;
    dr::Ref<dr::Text> price;
    dr::Ref<dr::Text> curAmount;
    dr::Ref<dr::Text> maxAmount;
    dr::Ref<dr::GameObject> enableAutoFire;
    dr::Ref<dr::GameObject> disableAutoFire;
    dr::Ref<dr::Button> buyBtn;
    dr::SpritePtr enableSprite;
    dr::SpritePtr disableSprite;
    dr::Ref<dr::GameObject> pickBtn;

    void OnBuyPointerDown();
    void OnBuyPointerUp();
    void OnBuyClick();

    void UpdateUI() override;
    void UpdateButtonColor();

    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void BuyItem();
    void WriteAmounts(const TBProjectile& row, int owned);
    void SetBuySprite(bool purchasable);

    float m_buyNextTime = 0.f;
    bool m_isPressed = false;
    bool m_isPressedBuy = false;
};
