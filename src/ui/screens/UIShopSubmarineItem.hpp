#pragma once
// A shop entry for one submarine: buy it while it is not owned, then pick it.
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "ui/screens/UIShopItem.hpp"

class UIShopSubmarineItem : public UIShopItem {
  public:
    // The equip button's label: string-table ids of "Picked" and "Choose".
    static constexpr int kPickedTextId = 1407;
    static constexpr int kChooseTextId = 1406;

    int submarineId = 1;
    dr::Ref<dr::GameObject> UnlockButton;
    dr::Ref<dr::GameObject> StateButton;
    dr::Ref<dr::Text> hpTxt;
    dr::Ref<dr::Text> pricetxt;
    dr::Ref<dr::Text> state;
    dr::Ref<dr::Button> buyBtn;
    dr::SpritePtr enableSprite;
    dr::SpritePtr disableSprite;
    dr::SpritePtr pickSprite;
    dr::SpritePtr unpickSprite;

    void OnBuyClick();
    void OnEquipClick();

    void UpdateUI() override;
    void UpdateButtonColor();

    void Start() override;
};
