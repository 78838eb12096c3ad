/*
 * Keeps the groups found on one object's way up to its root. EffectOn tests the kept parents and
 * roster number through StillHolds, calls Rebuild on a mismatch, and goes through
 * CanvasGroup::EffectOn when the hierarchy exceeds the fixed arrays.
 */
#include "platform/ui/CanvasGroupChain.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/UIRoster.hpp"

namespace dr {

bool CanvasGroupChain::StillHolds(const GameObject& go) const {
    if (depth_ < 0 || roster_ != UIRoster::Groups()) return false;
    // Re-parenting changes no version: compare the parents themselves.
    const Transform* t = &go.transform();
    // In a hierarchy that got shorter, t turns null and differs from the kept pointer, so the loop
    // returns before asking null for a parent.
    for (int i = 0; i < depth_; ++i, t = t->parent()) {
        if (t != chain_[i]) return false;
    }
    // A parent added above the old root leaves t non-null.
    return t == nullptr;
}

void CanvasGroupChain::Rebuild(const GameObject& go) {
    depth_ = -1;
    groupCount_ = 0;
    int depth = 0;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (depth == kMaxDepth) return;
        chain_[depth++] = t;
        if (const CanvasGroup* g = CanvasGroup::On(t->gameObject())) {
            if (groupCount_ == kMaxGroups) return;
            groups_[groupCount_++] = g;
        }
    }
    depth_ = depth;
    roster_ = UIRoster::Groups();
}

CanvasGroup::Effect CanvasGroupChain::EffectOn(const GameObject& go) {
    if (!StillHolds(go)) {
        Rebuild(go);
        if (depth_ < 0) return CanvasGroup::EffectOn(go);
    }
    // The very steps of CanvasGroup::EffectOn, over the groups it would find.
    CanvasGroup::Effect e;
    for (int i = 0; i < groupCount_; ++i) {
        if (!CanvasGroup::Fold(e, *groups_[i])) break;
    }
    return e;
}

}  // namespace dr
