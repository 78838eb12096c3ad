#pragma once
// Scrolls a horizontal scroll view so that one of its items sits in the middle of the viewport
// (as near as the ends of the list allow), animated on real time.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace dr {

class RectTransform;
class ScrollRect;

class ScrollToItem final : public Behaviour {
  public:
    Ref<ScrollRect> scrollRect;  // empty: the scroll view on this object
    float duration = 0.3f;       // seconds; 0 jumps at once

    void CenterOn(RectTransform* item);
    void CenterOnImmediate(RectTransform* item);
    // The normalised position that centres the item, within [0, 1].
    float TargetFor(RectTransform& item);

    void Update() override;
    void OnDisable() override;

  private:
    ScrollRect* Scroll();
    float from_ = 0.f, to_ = 0.f, elapsed_ = 0.f;
    bool animating_ = false;
};

}  // namespace dr
