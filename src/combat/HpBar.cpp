/*
 * Sets the fill's x scale to hp / maxHp, so 50 of 200 gives 0.25, and to 0 when maxHp is 0.
 */
#include "combat/HpBar.hpp"

void HpBar::Start() {
    if (hpRenderer) hpRenderer->transform().localScale({1.f, 1.f, 1.f});
}

void HpBar::UpdateUI(int hp, int maxHp) {
    if (!hpRenderer) return;
    const float fraction = maxHp != 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.f;
    hpRenderer->transform().localScale({fraction, 1.f, 1.f});
}
