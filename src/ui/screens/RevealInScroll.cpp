/*
 * Tests whether the control is reachable, and if not climbs from it to its list item, has the
 * list's ScrollToItem centre that item, and tests again.
 */
#include "ui/screens/RevealInScroll.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/ScrollToItem.hpp"

namespace screen_ui {

bool RevealInScroll(dr::GameObject& control) {
    dr::EventSystem& events = dr::EventSystem::Get();
    if (events.IsReachable(control)) return true;
    auto* scroll = control.GetComponentInParent<dr::ScrollRect>();
    if (!scroll || !scroll->content) return false;
    // The item is the content's direct child that holds the control.
    dr::Transform* content = &scroll->content->gameObject().transform();
    dr::Transform* item = &control.transform();
    // Stops below the content or at the root of the tree; a control outside the content ends at
    // the root and fails the next check.
    while (item->parent() && item->parent() != content)
        item = item->parent();
    if (item->parent() != content) return false;
    auto* centre = scroll->gameObject().GetComponent<dr::ScrollToItem>();
    if (!centre) return false;
    centre->CenterOnImmediate(&dr::RectTransform::Of(item->gameObject()));
    return events.IsReachable(control);
}

}  // namespace screen_ui
