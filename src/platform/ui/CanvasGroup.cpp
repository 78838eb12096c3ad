#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/ui/UIRoster.hpp"

namespace dr {
namespace {

// Every group alive: a UI element asks through all its parents each frame, and few of them
// carry a group, so a short list answers faster than each object's component scan.
std::vector<const CanvasGroup*>& Groups() {
    static std::vector<const CanvasGroup*> groups;
    return groups;
}

bool HasGroup(const GameObject& go) {
    for (const CanvasGroup* g : Groups())
        if (&g->gameObject() == &go) return true;
    return false;
}

}  // namespace

CanvasGroup::CanvasGroup() {
    Groups().push_back(this);
    UIRoster::GroupsChanged();
}

CanvasGroup::~CanvasGroup() {
    auto& groups = Groups();
    groups.erase(std::find(groups.begin(), groups.end(), this));
    UIRoster::GroupsChanged();
}

void CanvasGroup::OnDestroy() {
    // From here on lookups pass this group by.
    UIRoster::GroupsChanged();
}

void CanvasGroup::alpha(float value) {
    alpha_ = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 1.f;
}

const CanvasGroup* CanvasGroup::On(const GameObject& go) {
    return HasGroup(go) ? go.GetComponent<CanvasGroup>() : nullptr;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& go) {
    Effect e;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const CanvasGroup* g = On(t->gameObject());
        if (g && !Fold(e, *g)) break;
    }
    return e;
}

bool CanvasGroup::Fold(Effect& e, const CanvasGroup& g) {
    if (!g.enabled()) return true;
    e.alpha *= g.alpha();
    e.interactable = e.interactable && g.interactable;
    e.blocksRaycasts = e.blocksRaycasts && g.blocksRaycasts;
    return !g.ignoreParentGroups;
}

}  // namespace dr
