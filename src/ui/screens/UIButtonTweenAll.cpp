/*
 * Scales a button up on press and back on release, measuring both from the size stored in Awake,
 * so repeated presses cannot add up.
 */
#include "ui/screens/UIButtonTweenAll.hpp"

#include "platform/tween/Tweens.hpp"

void UIButtonTweenAll::Awake() {
    m_OriginalScale = transform().localScale();
    m_TargetBtn = GetComponent<dr::Button>();
}

void UIButtonTweenAll::OnDisable() {
    if (!isPlayAnim) return;
    // The tween must be stopped before the size is reset, or it could write over it.
    dr::Tweens::Kill(transform());
    transform().localScale(m_OriginalScale);
}

void UIButtonTweenAll::OnPointerDown(dr::PointerEventData& /*e*/) {
    // A disabled button gives no press feedback.
    if (!isPlayAnim || !m_TargetBtn || !m_TargetBtn->IsInteractable()) return;
    dr::Tweens::Kill(transform());
    dr::DOScale(transform(), m_OriginalScale * kPressScale, kDuration)
        .SetEase(dr::Ease::Linear)
        .SetUpdate(true);
}

void UIButtonTweenAll::OnPointerUp(dr::PointerEventData& /*e*/) {
    // A release always returns to the resting size, whatever the button's state.
    if (!isPlayAnim) return;
    dr::Tweens::Kill(transform());
    dr::DOScale(transform(), m_OriginalScale, kDuration).SetEase(dr::Ease::Linear).SetUpdate(true);
}

void UIButtonTweenAll::OnPointerClick(dr::PointerEventData& /*e*/) {}
