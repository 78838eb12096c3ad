#include "ui/screens/UIShopItem.hpp"

#include <algorithm>

void UIShopItem::AddItem(UIShopItem* item) {
    if (item) s_shopItems.emplace_back(item);
}

void UIShopItem::RemoveItem(UIShopItem* item) {
    auto it = std::find_if(s_shopItems.begin(), s_shopItems.end(),
                           [item](const dr::Ref<UIShopItem>& r) { return r.Get() == item; });
    if (it != s_shopItems.end()) s_shopItems.erase(it);
}

void UIShopItem::UpdateAllItems() {
    // Entries destroyed without their OnDestroy (a world reset) read as empty and go.
    std::erase_if(s_shopItems, [](const dr::Ref<UIShopItem>& r) { return !r; });
    // Copied: an update may register or remove entries.
    const std::vector<dr::Ref<UIShopItem>> items = s_shopItems;
    for (const auto& item : items) {
        if (UIShopItem* live = item.Get()) live->UpdateUI();
    }
}

void UIShopItem::OnDestroy() {
    RemoveItem(this);
}
