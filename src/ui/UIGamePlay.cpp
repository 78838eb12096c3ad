/*
 * Turns held buttons into calls on the submarine every frame and copies the ammunition counts to
 * the labels. The button handlers only set isMoveUp and isFire; Update acts on them while a
 * submarine is found, and OnDisable clears them. ShowView switches between the two layouts by the
 * user's handedness setting, which also picks the shield button.
 */
#include "ui/UIGamePlay.hpp"

#include <charconv>

#include "combat/Player.hpp"
#include "profile/DataManager.hpp"
#include "profile/GlobalValue.hpp"
#include "ui/GameAccess.hpp"

namespace {

bool IsRightHanded() {
    return DataManager::instance().user().isRightHandUI;
}

void SetActive(const dr::Ref<dr::GameObject>& go, bool active) {
    if (dr::GameObject* o = go.Get()) o->SetActive(active);
}

// Writes a count without building a string.
void ShowCount(const dr::Ref<dr::Text>& label, int value) {
    dr::Text* text = label.Get();
    if (!text) return;
    // A 32-bit int takes at most 11 characters, so the buffer cannot run out and the error code
    // needs no check. to_chars writes no terminator, hence the explicit length.
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text->text(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

}  // namespace

void UIGamePlay::FireRocket() {
    if (Player* submarine = ui::FindSubmarine()) submarine->Fire();
}

void UIGamePlay::UseShield() {
    if (Player* submarine = ui::FindSubmarine()) submarine->UseShield();
}

void UIGamePlay::ShowShield() {
    SetActive(IsRightHanded() ? rightShield : leftShield, true);
}

void UIGamePlay::HideShield() {
    SetActive(IsRightHanded() ? rightShield : leftShield, false);
}

void UIGamePlay::ShowView(bool isNew) {
    UIView::ShowView(isNew);
    const bool right = IsRightHanded();
    for (const auto& go : rightHandUis)
        SetActive(go, right);
    for (const auto& go : leftHandUis)
        SetActive(go, !right);
}

void UIGamePlay::Update() {
    Player* submarine = ui::FindSubmarine();
    if (submarine) {
        if (isMoveUp) submarine->MoveUp();
        if (isFire) submarine->FireBullet();
        if (submarine->shieldEnegry() >= 100.f) {
            ShowShield();
        } else {
            HideShield();
        }
    }
    // Written every frame; a label only re-measures when its text really changes.
    const int rockets = GlobalValue::Rocket();
    const int bullets = GlobalValue::Bullet();
    ShowCount(rocket, rockets);
    ShowCount(bullet, bullets);
    // The counters of both layouts are written, so neither holds an old count when the hand
    // changes.
    ShowCount(leftRocket, rockets);
    ShowCount(leftBullet, bullets);
}

void UIGamePlay::OnDisable() {
    // A finger still down when the run ends must not keep climbing or firing in the next one.
    isMoveUp = false;
    isFire = false;
}
