#pragma once
// The coins the player holds, shown in the shop and redrawn with its items after a purchase.
#include "platform/ui/Text.hpp"
#include "ui/screens/UIShopItem.hpp"

class UIShopCoinCounter : public UIShopItem {
  public:
    dr::Ref<dr::Text> coin;

    void UpdateUI() override;
    void OnEnable() override { UpdateUI(); }
    void Start() override { AddItem(this); }
};
