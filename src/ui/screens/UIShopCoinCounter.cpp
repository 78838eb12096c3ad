/*
 * Writes the profile's coin total, formatted by Comma, into the label.
 */
#include "ui/screens/UIShopCoinCounter.hpp"

#include "profile/User.hpp"
#include "ui/screens/ScreenAccess.hpp"

void UIShopCoinCounter::UpdateUI() {
    if (coin) coin->text(screen_ui::Comma(screen_ui::Profile().coin));
}
