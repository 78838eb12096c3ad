/*
 * Sells ammunition for coins. The base class checks, charges and refreshes the label, while the
 * derived classes only say which GlobalValue counter is read and written through Owned.
 */
#include "ui/screens/ShopItemsAmmo.hpp"

#include <string>

#include "profile/GlobalValue.hpp"

void ShopItemsAmmo::Start() {
    if (priceTxt) priceTxt->text(std::to_string(price));
    ShowCurrent();
}

void ShopItemsAmmo::ShowCurrent() {
    if (currentTxt) currentTxt->text(std::to_string(Owned()) + "/" + std::to_string(max));
}

void ShopItemsAmmo::Buy() {
    // A refused purchase changes nothing and gives no signal; having exactly the price is enough.
    if (GlobalValue::Coin() < price || Owned() >= max) return;
    // The coin setter saves; the amount reaches the file with the next save.
    GlobalValue::Coin(GlobalValue::Coin() - price);
    Owned(Owned() + amount);
    ShowCurrent();
}

int ShopItems_Bullet::Owned() const {
    return GlobalValue::Bullet();
}
void ShopItems_Bullet::Owned(int value) {
    GlobalValue::Bullet(value);
}
int ShopItems_Rocket::Owned() const {
    return GlobalValue::Rocket();
}
void ShopItems_Rocket::Owned(int value) {
    GlobalValue::Rocket(value);
}
