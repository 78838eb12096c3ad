#pragma once
// Counters that move whenever a UI part that caches rely on appears or goes: when it is
// created, when it is being destroyed (its OnDestroy) and when it is gone. A cache of which
// parts lie above an element holds while its counter and the element's parents are the same,
// however much else in the world comes and goes.
#include <cstdint>

namespace dr {

class UIRoster {
  public:
    // RectTransform, Canvas, CanvasScaler: what layout is computed through.
    static std::uint64_t Layout() { return layout_; }
    static void LayoutChanged() { ++layout_; }
    // CanvasGroup.
    static std::uint64_t Groups() { return groups_; }
    static void GroupsChanged() { ++groups_; }

  private:
    static inline std::uint64_t layout_ = 1;
    static inline std::uint64_t groups_ = 1;
};

}  // namespace dr
