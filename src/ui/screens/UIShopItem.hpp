#pragma once
// Base of the shop's list entries. Live entries register themselves, so that a purchase can
// redraw every entry at once (the coins changed for all of them).
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/Color.hpp"

class UIShopItem : public dr::Behaviour {
  public:
    // Price colours: affordable grey, not affordable red.
    static constexpr dr::Color kPriceBuyColor{0.44921875f, 0.44921875f, 0.44921875f, 1.f};
    static constexpr dr::Color kPriceNotColor{0.78125f, 0.f, 0.f, 1.f};

    virtual void UpdateUI() {}

    static void AddItem(UIShopItem* item);
    static void RemoveItem(UIShopItem* item);
    static void UpdateAllItems();

    void OnDestroy() override;

  private:
    static inline std::vector<dr::Ref<UIShopItem>> s_shopItems;
};
