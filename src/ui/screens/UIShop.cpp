/*
 * Drives the shop view from opening to closing: ShowView borrows the top bar with its back button,
 * redraws the item cards and focuses one, and RemoveView hides the bar and gives the pause button
 * back. In between, the arrow buttons push the list by writing its horizontal velocity, and the
 * Goto methods centre one card and focus it. LateUpdate keeps the arrows in step with the list's
 * position.
 */
#include "ui/screens/UIShop.hpp"

#include "ui/UITop.hpp"
#include "ui/screens/ScreenAccess.hpp"
#include "ui/screens/UIShopItem.hpp"

void UIShop::ShowView(bool isNew) {
    UIView::ShowView(isNew);
    // The scroll-to-item component sits on the list it scrolls.
    if (!scrollRect && ensureVisible) scrollRect = ensureVisible->GetComponent<dr::ScrollRect>();
    UdpateScrollBtns();
    if (UITop* top = screen_ui::FindTopBar()) {
        top->ShowUI();
        top->EnableBackButton();
    }
    // Everything below needs the card container; without it the view still opens, but no card is
    // redrawn or focused.
    if (!scrollRoot) return;
    for (dr::Transform* child : scrollRoot->children()) {
        if (auto* item = child->gameObject().GetComponent<UIShopItem>()) item->UpdateUI();
    }
    // The first card's buy or equip button, whichever it shows.
    FocusFirstUsable(scrollRoot->gameObject());
}

void UIShop::RemoveView() {
    UIView::RemoveView();
    if (UITop* top = screen_ui::FindTopBar()) {
        top->HideUI();
        top->EnablePauseButton();
    }
}

void UIShop::GotoItem(dr::RectTransform* item) {
    if (ensureVisible && item) ensureVisible->CenterOn(item);
    if (item) FocusFirstUsable(item->gameObject());
}

void UIShop::GotoBullet() {
    GotoItem(bullet.Get());
}
void UIShop::GotoMissile() {
    GotoItem(missile.Get());
}
void UIShop::GotoAuto() {
    GotoItem(autoItem.Get());
}

void UIShop::SetVelocityX(float x) {
    if (!scrollRect) return;
    glm::vec2 v = scrollRect->velocity();
    v.x = x;
    scrollRect->velocity(v);
}

// Writes the speed twice, now and again at the end of the frame, so a velocity the list sets for
// itself in between does not cancel the push.
dr::Routine UIShop::CoMove(float x) {
    SetVelocityX(x);
    co_await dr::WaitForEndOfFrame{};
    SetVelocityX(x);
}

void UIShop::OnLeftClick() {
    if (!scrollRect) return;
    if (scrollRect->velocity().x > 0.f) {
        SetVelocityX(kScrollSpeed);
    } else {
        StartCoroutine(CoMove(kScrollSpeed));
    }
}

void UIShop::OnRightClick() {
    if (!scrollRect) return;
    if (scrollRect->velocity().x > 0.f) {
        SetVelocityX(-kScrollSpeed);
    } else {
        StartCoroutine(CoMove(-kScrollSpeed));
    }
}

void UIShop::UdpateScrollBtns() {
    if (!scrollRect) return;
    const float x = scrollRect->horizontalNormalizedPosition();
    // A spring-back leaves the list a hair from its end; that counts as the end.
    const bool canLeft = x > kEndTolerance;
    const bool canRight = x < 1.f - kEndTolerance;
    // Compared first, because this runs every frame and the button should be written to only when
    // its state flips.
    if (leftScrollBtn && leftScrollBtn->interactable() != canLeft) {
        leftScrollBtn->interactable(canLeft);
    }
    if (rightScrollBtn && rightScrollBtn->interactable() != canRight) {
        rightScrollBtn->interactable(canRight);
    }
}

void UIShop::LateUpdate() {
    UdpateScrollBtns();
}
