/*
 * Turns pointer positions and button steps into a whole percentage and draws it. Pointer handlers
 * convert the position with ValueAt, and they and Step pass through Change, which clamps, redraws
 * and notifies; SetWithoutNotify clamps and redraws but stays silent. While held_ is set a press
 * is still open, and the release or the end of the drag reports the final value.
 */
#include "ui/screens/VolumeSlider.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"

int VolumeSlider::ValueAt(float screenX) {
    const dr::RectF r = dr::RectTransform::Of(gameObject()).ScreenRect();
    // A track without width would divide by zero, so the current value stands.
    if (r.w <= 0.f) return value_;
    // On a track 200 wide, a pointer 90 from its left edge gives 0.45 and so 45; beyond the ends
    // it gives 0 or 100.
    const float share = std::clamp((screenX - r.x) / r.w, 0.f, 1.f);
    return static_cast<int>(std::lround(share * kMax));
}

void VolumeSlider::SetWithoutNotify(int percent) {
    value_ = std::clamp(percent, 0, kMax);
    Show();
}

void VolumeSlider::Step(int direction) {
    // A step of zero or less would break the division below.
    const int s = std::max(1, step);
    // From 37 a step up lands on 40 and a step down on 30.
    int next = direction > 0 ? (value_ / s + 1) * s : ((value_ + s - 1) / s - 1) * s;
    // At the ends the result can leave the range, as -10 from 0 downwards; Change clamps it.
    Change(next, true);
}

void VolumeSlider::Change(int percent, bool final) {
    const int clamped = std::clamp(percent, 0, kMax);
    const bool moved = clamped != value_;
    value_ = clamped;
    Show();
    // A final value is reported even when unchanged, since the last drag event may already have
    // set it and listeners still wait for the final call.
    if (moved || final) onValueChanged.Invoke(value_, final);
}

void VolumeSlider::Show() {
    const float share = static_cast<float>(value_) / kMax;
    if (dr::Image* f = fill.Get()) f->fillAmount(share);
    if (dr::RectTransform* k = knob.Get()) {
        // The knob's anchors run along the track: its centre marks the value.
        k->SetAnchors({share, 0.5f}, {share, 0.5f});
    }
    if (dr::Text* t = valueText.Get()) t->text(std::to_string(value_) + " %");
}

void VolumeSlider::OnPointerDown(dr::PointerEventData& e) {
    held_ = true;
    Change(ValueAt(e.position.x), false);
}

void VolumeSlider::OnPointerUp(dr::PointerEventData& e) {
    // OnEndDrag may have closed the press already and reported its final value.
    if (!held_) return;
    held_ = false;
    Change(ValueAt(e.position.x), true);
}

void VolumeSlider::OnInitializePotentialDrag(dr::PointerEventData&) {}

void VolumeSlider::OnBeginDrag(dr::PointerEventData& e) {
    held_ = true;
    Change(ValueAt(e.position.x), false);
}

void VolumeSlider::OnDrag(dr::PointerEventData& e) {
    Change(ValueAt(e.position.x), false);
}

void VolumeSlider::OnEndDrag(dr::PointerEventData& e) {
    held_ = false;
    Change(ValueAt(e.position.x), true);
}
