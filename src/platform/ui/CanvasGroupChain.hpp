#pragma once
// The canvas groups above one object, found once and kept while the hierarchy holds. A control
// asks for its groups' combined state every frame; the walk up through its parents looking for
// groups then shrinks to a check that the parents are the same ones, and the groups' switches
// and alphas are read live, so changing them needs no notice. Without it bench_busy_run's busy
// frame costs 1.1 % more instructions and its 10-minute run 3.1 % more.
#include <cstdint>

#include "platform/ui/CanvasGroup.hpp"

namespace dr {

class GameObject;
class Transform;

class CanvasGroupChain {
  public:
    // Same result as CanvasGroup::EffectOn(go); the chain must be asked for one object only.
    CanvasGroup::Effect EffectOn(const GameObject& go);

  private:
    bool StillHolds(const GameObject& go) const;
    void Rebuild(const GameObject& go);

    // Deeper hierarchies are not kept: they are asked the long way.
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxGroups = 8;
    // UIRoster::Groups when the chain was found: groups added or destroyed anywhere.
    std::uint64_t roster_ = 0;
    int depth_ = -1;  // -1: nothing kept
    const Transform* chain_[kMaxDepth] = {};
    int groupCount_ = 0;
    const CanvasGroup* groups_[kMaxGroups] = {};  // innermost first
};

}  // namespace dr
