/*
 * Sells ammunition packs and keeps the entry's labels, colours and buttons in step with the
 * profile. A press sets a deadline that Update watches; past it, Update buys and moves the
 * deadline on until release, while a short press buys once through OnBuyClick. Both paths end in
 * BuyItem, which takes the coins, adds the pack, saves, and then redraws the registered entries
 * through UpdateAllItems.
 */
#include "ui/screens/UIShopProjectileItem.hpp"

#include <string>

#include "platform/ui/Image.hpp"
#include "profile/User.hpp"
#include "tables/TBManager.hpp"
#include "ui/screens/ScreenAccess.hpp"

void UIShopProjectileItem::OnBuyPointerDown() {
    m_isPressed = true;
    // Cleared here and not on release, so OnBuyClick still sees whether the hold reached a repeat,
    // whichever of release and click comes first.
    m_isPressedBuy = false;
    m_buyNextTime = dr::Time::time() + kFirstRepeat;
}

void UIShopProjectileItem::OnBuyPointerUp() {
    m_isPressed = false;
}

void UIShopProjectileItem::OnBuyClick() {
    // The release after a hold that already bought buys nothing more.
    if (!m_isPressedBuy) BuyItem();
}

void UIShopProjectileItem::OnEnable() {
    m_buyNextTime = dr::Time::time();
    UpdateUI();
}

void UIShopProjectileItem::Start() {
    AddItem(this);
}

void UIShopProjectileItem::Update() {
    if (!m_isPressed || dr::Time::time() < m_buyNextTime) return;
    BuyItem();
    m_isPressedBuy = true;
    m_buyNextTime = dr::Time::time() + kRepeat;
}

void UIShopProjectileItem::WriteAmounts(const TBProjectile& row, int owned) {
    if (curAmount) curAmount->text(screen_ui::Comma(owned));
    if (maxAmount) maxAmount->text(screen_ui::Comma(row.maxAmount));
}

void UIShopProjectileItem::UpdateUI() {
    const TBProjectile* row = TBManager::instance().GetProjectile(projectileId);
    if (!row) return;
    const int owned = screen_ui::Profile().GetProjectileAmount(projectileId);
    if (priceAmount) priceAmount->text("+" + std::to_string(row->priceAmount));
    if (price) price->text(std::to_string(row->price));
    WriteAmounts(*row, owned);
    UpdateButtonColor();
}

void UIShopProjectileItem::SetBuySprite(bool purchasable) {
    if (!buyBtn) return;
    if (auto* image = buyBtn->GetComponent<dr::Image>()) {
        image->sprite = purchasable ? enableSprite : disableSprite;
    }
}

void UIShopProjectileItem::UpdateButtonColor() {
    const TBProjectile* row = TBManager::instance().GetProjectile(projectileId);
    if (!row) return;
    const User& user = screen_ui::Profile();
    const int owned = user.GetProjectileAmount(projectileId);
    const bool affordable = user.coin >= row->price;
    // The two are swapped only as a pair, so an entry that has just one of them keeps it as it is.
    const bool bothButtons = buyBtn && pickBtn;

    if (row->projectileType != TBProjectile::ProjectileType::AutoFire) {
        const bool purchasable = affordable && owned < row->maxAmount;
        if (price) price->color = purchasable ? kPriceBuyColor : kPriceNotColor;
        SetBuySprite(purchasable);
        return;
    }
    // Automatic fire counts as owned once the amount reaches the maximum: the pick button replaces
    // the buy button, and price colour and buy sprite stay untouched.
    if (owned >= row->maxAmount) {
        if (enableAutoFire) enableAutoFire->SetActive(true);
        if (disableAutoFire) disableAutoFire->SetActive(false);
        if (bothButtons) {
            buyBtn->gameObject().SetActive(false);
            pickBtn->SetActive(true);
        }
        return;
    }
    if (price) price->color = affordable ? kPriceBuyColor : kPriceNotColor;
    // The return above leaves only amounts below the maximum, so coins alone decide here.
    SetBuySprite(affordable);
    if (enableAutoFire) enableAutoFire->SetActive(false);
    if (disableAutoFire) disableAutoFire->SetActive(true);
    if (bothButtons) {
        buyBtn->gameObject().SetActive(true);
        pickBtn->SetActive(false);
    }
}

void UIShopProjectileItem::BuyItem() {
    if (const TBProjectile* row = TBManager::instance().GetProjectile(projectileId)) {
        User& user = screen_ui::Profile();
        const int owned = user.GetProjectileAmount(projectileId);
        if (user.coin >= row->price && owned < row->maxAmount) {
            user.coin -= row->price;
            user.AddProjectile(projectileId, row->priceAmount);
            WriteAmounts(*row, user.GetProjectileAmount(projectileId));
            screen_ui::SaveProfile();
        }
    }
    // Runs after a refused purchase too; after a real one it recolours the other entries, since
    // they share the same coins.
    UpdateAllItems();
}
