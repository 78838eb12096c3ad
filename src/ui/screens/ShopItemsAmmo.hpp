#pragma once
// Simple ammunition sellers with their prices set in the scene rather than the table: bullets
// and rockets through the profile's shortcuts.
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Text.hpp"

class ShopItemsAmmo : public dr::Behaviour {
  public:
    int price = 0;
    int amount = 0;
    int max = 100;
    dr::Ref<dr::Text> priceTxt;
    dr::Ref<dr::Text> currentTxt;
    // Scene data kept for the designers; not played.
    dr::AudioClipPtr soundPurchased;
    dr::AudioClipPtr soundFail;

    void Start() override;
    void Buy();

  protected:
    ShopItemsAmmo(int price_, int amount_, int max_) : price(price_), amount(amount_), max(max_) {}
    virtual int Owned() const = 0;
    virtual void Owned(int value) = 0;

  private:
    void ShowCurrent();
};

class ShopItems_Bullet : public ShopItemsAmmo {
  public:
    ShopItems_Bullet() : ShopItemsAmmo(10, 10, 100) {}

  protected:
    int Owned() const override;
    void Owned(int value) override;
};

class ShopItems_Rocket : public ShopItemsAmmo {
  public:
    ShopItems_Rocket() : ShopItemsAmmo(5, 1, 100) {}

  protected:
    int Owned() const override;
    void Owned(int value) override;
};
