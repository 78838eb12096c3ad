/*
 * Walks the tree depth first, handing WalkState down by value, so a child starts from its parent's
 * combined state and siblings cannot affect each other. Walk opens a layout pass, and WalkNode
 * then refreshes each element before the visitor sees it. An inactive object ends its whole
 * branch.
 */
#include "platform/ui/UIWalker.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"

namespace dr {
namespace {

void WalkNode(Transform& t, WalkState state, UIWalker::Visitor& visitor) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    const CanvasGroup* group = rt ? rt->group() : go.GetComponent<CanvasGroup>();
    if (group && group->enabled()) {
        // Drops the inherited state before the group's own values apply: parent alpha 0.5 and own
        // 0.8 give 0.4, but 0.8 when parents are ignored.
        if (group->ignoreParentGroups) {
            state.alpha = 1.f;
            state.interactable = state.blocksRaycasts = true;
        }
        state.alpha *= group->alpha();
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    bool pushed = false;
    if (rt) {
        // Must come before the mask reads cachedScreenRect below.
        rt->RefreshInPass();
        const RectMask* mask = rt->mask();
        if (mask && mask->enabled()) {
            const RectF& own = rt->cachedScreenRect();
            state.clip = state.clipped ? Intersect(state.clip, own) : own;
            state.clipped = true;
            // The visitor gets the mask's own rectangle and must combine nested ones itself;
            // state.clip already holds the intersection.
            visitor.PushClip(own);
            pushed = true;
        }
        visitor.Element(*rt, state);
    }
    // Index loop: nothing here changes the hierarchy, but stay safe against visitors that do.
    for (std::size_t i = 0; i < t.children().size(); ++i)
        WalkNode(*t.children()[i], state, visitor);
    if (pushed) visitor.PopClip();
}

}  // namespace

// Rectangles that do not overlap give zero width or height, never a negative one: spans 0 to 10
// and 20 to 30 give x 20, width 0.
RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void UIWalker::Walk(Canvas& canvas, Visitor& visitor) {
    RectTransform::BeginPass();
    WalkNode(canvas.transform(), WalkState{}, visitor);
}

}  // namespace dr
