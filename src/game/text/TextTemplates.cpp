/*
 * Builds two labels from one shared helper: a reusable template for floating numbers and a single
 * damage readout placed directly under a parent. The components added here do the later work of
 * moving, fading and hiding.
 */
#include "game/text/TextTemplates.hpp"

#include "game/text/FloatingText.hpp"
#include "game/text/FloatingTextMotion.hpp"
#include "game/text/HealthPercent.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

dr::Text& AddLabel(dr::GameObject& go, glm::vec2 size, float fontSize, dr::Color color) {
    dr::RectTransform::Of(go).sizeDelta(size);
    auto* label = go.AddComponent<dr::Text>();
    label->fontSize(fontSize);
    label->bold(true);
    label->wrap(false);
    label->color = color;
    return *label;
}

}  // namespace

// The static template is built on the first call and shared by later ones, so the returned
// reference stays valid.
const dr::Template& TextTemplates::FloatingTextTemplate() {
    static const dr::Template t{
        "FloatingText", [](dr::GameObject& root) {
            dr::Text& label = AddLabel(root, {240.f, 70.f}, 48.f, dr::Color::White());
            root.AddComponent<dr::CanvasGroup>();
            auto* text = root.AddComponent<FloatingText>();
            // The component finds its label only through this reference.
            text->floatingText = &label;
            root.AddComponent<FloatingTextMotion>();
        }};
    return t;
}

HealthPercent& TextTemplates::BuildHealthPercent(dr::GameObject& parent) {
    auto* go = dr::GameObject::Create("HealthPercent", &parent.transform());
    AddLabel(*go, {200.f, 64.f}, 44.f, {1.f, 0.25f, 0.2f, 1.f});
    auto* readout = go->AddComponent<HealthPercent>();
    return *readout;
}
