/*
 * Shows one submarine as locked with a price, or as owned with a label and sprite that tell
 * whether it is the selected one. UpdateUI picks the button by ownership and leaves label, sprite
 * and price colour to UpdateButtonColor. Buying also selects the submarine, saves the profile and
 * asks the game, if one is found, to replace the one in the world. Both click handlers redraw the
 * registered entries, because selecting one submarine changes the label of another.
 */
#include "ui/screens/UIShopSubmarineItem.hpp"

#include <string>

#include "game/GameManager.hpp"
#include "platform/ui/Image.hpp"
#include "profile/User.hpp"
#include "tables/TBManager.hpp"
#include "tables/UtilLocal.hpp"
#include "ui/GameAccess.hpp"
#include "ui/screens/ScreenAccess.hpp"

namespace {

void ReplaceSubmarineInWorld() {
    if (GameManager* game = ui::FindGameManager()) game->SetNewSubmarine();
}

void SetSprite(dr::GameObject* go, const dr::SpritePtr& sprite) {
    if (!go) return;
    if (auto* image = go->GetComponent<dr::Image>()) image->sprite = sprite;
}

}  // namespace

void UIShopSubmarineItem::Start() {
    AddItem(this);
    UpdateUI();
}

void UIShopSubmarineItem::UpdateUI() {
    const bool owned = screen_ui::Profile().submarineGroup.IsExist(submarineId);
    if (UnlockButton) UnlockButton->SetActive(!owned);
    if (StateButton) StateButton->SetActive(owned);
    if (const TBSubmarine* row = TBManager::instance().GetSubmarine(submarineId)) {
        if (hpTxt) hpTxt->text(std::to_string(row->hp));
        if (pricetxt) pricetxt->text(screen_ui::Comma(row->price));
    }
    UpdateButtonColor();
}

void UIShopSubmarineItem::UpdateButtonColor() {
    const User& user = screen_ui::Profile();
    if (user.submarineGroup.IsExist(submarineId)) {
        const bool picked = user.submarineGroup.selectMarineId == submarineId;
        if (state) state->text(UtilLocal::Get(picked ? kPickedTextId : kChooseTextId));
        SetSprite(StateButton.Get(), picked ? pickSprite : unpickSprite);
        return;
    }
    const TBSubmarine* row = TBManager::instance().GetSubmarine(submarineId);
    // A submarine without a table row counts as not affordable, so it gets the red price and the
    // disabled sprite.
    const bool affordable = row && user.coin >= row->price;
    if (pricetxt) pricetxt->color = affordable ? kPriceBuyColor : kPriceNotColor;
    if (buyBtn) SetSprite(&buyBtn->gameObject(), affordable ? enableSprite : disableSprite);
}

void UIShopSubmarineItem::OnBuyClick() {
    User& user = screen_ui::Profile();
    const TBSubmarine* row = TBManager::instance().GetSubmarine(submarineId);
    // AddSubmarine stands last so that it runs only when row, coins and ownership allow it; the
    // coins are taken only after it succeeds.
    if (row && user.coin >= row->price && !user.submarineGroup.IsExist(submarineId) &&
        user.submarineGroup.AddSubmarine(submarineId)) {
        user.coin -= row->price;
        user.submarineGroup.SetSelectSubmarine(submarineId);
        screen_ui::SaveProfile();
        ReplaceSubmarineInWorld();
    }
    UpdateAllItems();
}

void UIShopSubmarineItem::OnEquipClick() {
    if (screen_ui::Profile().submarineGroup.SetSelectSubmarine(submarineId)) {
        screen_ui::SaveProfile();
    }
    UpdateAllItems();
    ReplaceSubmarineInWorld();
}
