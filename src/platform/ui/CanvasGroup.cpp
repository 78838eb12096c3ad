#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"

namespace dr {

void CanvasGroup::alpha(float value) {
    alpha_ = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 1.f;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& go) {
    Effect e;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const auto* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        e.alpha *= g->alpha();
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        if (g->ignoreParentGroups) break;
    }
    return e;
}

}  // namespace dr
