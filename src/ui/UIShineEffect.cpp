/*
 * Restarts the sweep whenever the element is enabled, advances it by unscaled frame time and draws
 * it while enabled.
 */
#include "ui/UIShineEffect.hpp"

#include "platform/core/Time.hpp"

void UIShineEffect::OnEnable() {
    shine.Restart();
}

void UIShineEffect::Update() {
    shine.Update(dr::Time::unscaledDeltaTime());
}

void UIShineEffect::Draw(dr::Painter& painter, const dr::GraphicDrawArgs& args) {
    if (shine.enabled) shine.Draw(painter, args.box);
}
