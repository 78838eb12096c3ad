#pragma once
// Fades, disables or lets pointers through a whole UI subtree at once. Nested groups multiply
// their alphas and combine their switches, unless a group ignores its parents.
#include "platform/core/Behaviour.hpp"

namespace dr {

class GameObject;

class CanvasGroup final : public Behaviour {
  public:
    CanvasGroup();
    ~CanvasGroup() override;
    void OnDestroy() override;
    float alpha() const { return alpha_; }
    void alpha(float value);
    // Selectables inside do not respond.
    bool interactable = true;
    // Elements inside are hit by pointers (false: pointers pass through to what lies below).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups on the object and its parents.
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& go);
    // Adds one group, innermost first, to what the groups below it made; false when the groups
    // above it no longer count.
    static bool Fold(Effect& e, const CanvasGroup& g);
    // The group on this object that counts (the first one not being destroyed), or nullptr.
    static const CanvasGroup* On(const GameObject& go);

  private:
    float alpha_ = 1.f;
};

}  // namespace dr
