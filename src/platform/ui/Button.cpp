/*
 * Turns pointer and submit input into button events, counting delivered presses so that a release
 * is still reported if the button stops being interactable while held.
 */
#include "platform/ui/Button.hpp"

namespace dr {

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    ++deliveredDowns_;
    onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    // A press made while not interactable was not counted.
    if (deliveredDowns_ == 0) return;
    --deliveredDowns_;
    onPointerUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    FlashPressed();
    onClick.Invoke();
}

void Button::OnDisable() {
    Selectable::OnDisable();
    deliveredDowns_ = 0;
}

}  // namespace dr
