#include "combat/Coin_UI.hpp"

#include <string>

#include "profile/GlobalValue.hpp"

void Coin_UI::Update() {
    if (!coin) return;
    const int value = GlobalValue::Coin();
    // The text is rebuilt only when the count changes.
    if (value == m_shown) return;
    m_shown = value;
    coin->text(std::to_string(value));
}
