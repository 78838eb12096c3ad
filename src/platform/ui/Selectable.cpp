/*
 * Keeps the press, hover and flash state of a control and turns it into a tint on its target
 * graphic. Pointer events only change counters; Update reads them through CurrentState and
 * TargetTint and fades the tint toward the result on unscaled time. Enabling adds the control to a
 * shared list, and disabling removes it and clears the counters.
 */
#include "platform/ui/Selectable.hpp"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"

namespace dr {
namespace {

std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> list = [] {
        std::vector<Selectable*> v;
        v.reserve(64);
        return v;
    }();
    return list;
}

// Each channel moves by at most step and stops at its target. With 0.016 s and a fade of 0.1 s,
// step is 0.16, so 1 goes to 0.84 and then to 0.78.
Color Towards(Color from, Color to, float step) {
    auto move = [step](float a, float b) {
        return a < b ? std::min(b, a + step) : std::max(b, a - step);
    };
    return {move(from.r, to.r), move(from.g, to.g), move(from.b, to.b), move(from.a, to.a)};
}

// Bit for bit the same: a step towards the target (never negative) would give the same bits.
bool Settled(Color tint, Color target) {
    return std::memcmp(&tint, &target, sizeof(Color)) == 0;
}

}  // namespace

// This is the live list: enabling or disabling a selectable while looping over it invalidates the
// iterators.
const std::vector<Selectable*>& Selectable::AllActive() {
    return Registry();
}

bool Selectable::IsInteractable() const {
    return interactable_ && groups_.EffectOn(gameObject()).interactable;
}

// The order of the tests is the priority: disabled hides a press, and a press hides hover or
// focus.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A touch has no hover, so a press shows wherever the finger is.
    if (pressCount_ > 0 || flash_ > 0.f) return State::Pressed;
    const EventSystem& es = EventSystem::Get();
    if (hoverCount_ > 0 || (es.focusVisible() && es.selected() == this)) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TargetTint() const {
    Color c = colors.normalColor;
    switch (CurrentState()) {
        case State::Normal:
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // A multiplier above 1 brightens up to the cap: 0.78 * 2 becomes 1.
    return {std::min(1.f, c.r * m), std::min(1.f, c.g * m), std::min(1.f, c.b * m),
            std::min(1.f, c.a * m)};
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    snap_ = true;
}

void Selectable::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Cleared before TargetTint runs, so the control is not left looking pressed or hovered.
    pressCount_ = hoverCount_ = 0;
    flash_ = 0.f;
    if (Graphic* g = targetGraphic.Get()) g->tint(TargetTint());
}

void Selectable::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (flash_ > 0.f) flash_ = std::max(0.f, flash_ - dt);
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    const Color target = TargetTint();
    // A zero fade must leave here, as the step below divides by it.
    if (snap_ || colors.fadeDuration <= 0.f) {
        g->tint(target);
        snap_ = false;
        return;
    }
    const Color tint = g->tint();
    if (Settled(tint, target)) return;
    g->tint(Towards(tint, target, dt / colors.fadeDuration));
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A count rather than a flag, so with two fingers down, lifting one keeps the pressed look.
    ++pressCount_;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // OnDisable may have zeroed the count during a press; the late release must not take it to -1.
    pressCount_ = std::max(0, pressCount_ - 1);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++hoverCount_;
}

void Selectable::OnPointerExit(PointerEventData&) {
    hoverCount_ = std::max(0, hoverCount_ - 1);
}

}  // namespace dr
