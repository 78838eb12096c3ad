/*
 * Glides a horizontal scroll view to the position that centres a chosen item. A request stores the
 * start and end positions once, and the per-frame update eases between them, writing the
 * normalised position and zeroing the velocity so that inertia does not compete. A drag, a disable
 * or an immediate jump ends the glide.
 */
#include "platform/ui/ScrollToItem.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace dr {

ScrollRect* ScrollToItem::Scroll() {
    if (ScrollRect* s = scrollRect.Get()) return s;
    return GetComponent<ScrollRect>();
}

float ScrollToItem::TargetFor(RectTransform& item) {
    ScrollRect* s = Scroll();
    if (!s || !s->content) return 0.f;
    RectTransform& view = s->View();
    const float current = s->horizontalNormalizedPosition();
    // The item's centre and the view's centre, in view space.
    const RectF ir = item.rect();
    Affine2 viewFromCanvas;
    if (!view.localToCanvas().Invert(viewFromCanvas)) return current;
    const glm::vec2 itemCentre =
        viewFromCanvas.Apply(item.localToCanvas().Apply({ir.x + ir.w * 0.5f, ir.y + ir.h * 0.5f}));
    const RectF vr = view.rect();
    // Positive when the item lies left of the view's centre. With current 0.5, a hidden length of
    // 400 and an item 100 units right of the centre, shift is -100 and the result is 0.5 + 0.25 =
    // 0.75.
    const float shift = (vr.x + vr.w * 0.5f) - itemCentre.x;
    const float hidden = s->HiddenLength(0);
    if (hidden <= 0.001f) return current;
    // Moving the content right by `shift` lowers the position by shift / hidden.
    return std::clamp(current - shift / hidden, 0.f, 1.f);
}

void ScrollToItem::CenterOn(RectTransform* item) {
    ScrollRect* s = Scroll();
    if (!item || !s) return;
    if (duration <= 0.f) {
        CenterOnImmediate(item);
        return;
    }
    // The end position is fixed here, so layout changes during the glide do not move it. A call
    // made during a glide restarts from wherever the list is now.
    from_ = s->horizontalNormalizedPosition();
    to_ = TargetFor(*item);
    elapsed_ = 0.f;
    animating_ = true;
    s->StopMovement();
}

void ScrollToItem::CenterOnImmediate(RectTransform* item) {
    ScrollRect* s = Scroll();
    if (!item || !s) return;
    animating_ = false;
    s->StopMovement();
    s->horizontalNormalizedPosition(TargetFor(*item));
}

void ScrollToItem::Update() {
    if (!animating_) return;
    ScrollRect* s = Scroll();
    // The player's own drag wins.
    if (!s || s->dragging()) {
        animating_ = false;
        return;
    }
    elapsed_ += Time::unscaledDeltaTime();
    const float t = std::min(1.f, elapsed_ / duration);
    const float u = 1.f - t;
    // At half the duration u is 0.5 and eased is 0.875, so most of the distance is covered early.
    const float eased = 1.f - u * u * u;  // ease out
    s->horizontalNormalizedPosition(from_ + (to_ - from_) * eased);
    s->StopMovement();
    if (t >= 1.f) animating_ = false;
}

void ScrollToItem::OnDisable() {
    animating_ = false;
}

}  // namespace dr
