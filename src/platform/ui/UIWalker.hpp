#pragma once
// Visits a canvas tree in drawing order (parents before children, siblings in order), with
// the combined canvas-group state and clip of each element, after bringing its layout up to
// date. Drawing and hit testing both walk this way, so they always agree.
#include "platform/render/RectF.hpp"

namespace dr {

class Canvas;
class RectTransform;

struct WalkState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    RectF clip;  // drawable pixels, when clipped
};

class UIWalker {
  public:
    class Visitor {
      public:
        virtual ~Visitor() = default;
        virtual void Element(RectTransform& rt, const WalkState& state) = 0;
        virtual void PushClip(const RectF& /*clip*/) {}
        virtual void PopClip() {}
    };
    // Walks one canvas (and everything under it); the canvas must be active.
    static void Walk(Canvas& canvas, Visitor& visitor);
};

RectF Intersect(const RectF& a, const RectF& b);

}  // namespace dr
