/*
 * Switches a view's scene object on and off for the view stack and gives keyboard and pad focus to
 * a control that can be pressed.
 */
#include "ui/UIView.hpp"

#include <vector>

#include "platform/ui/EventSystem.hpp"

namespace {

bool Usable(const dr::Selectable* s) {
    return s && s->gameObject().activeInHierarchy() && s->enabled() && s->IsInteractable();
}

}  // namespace

void UIView::ShowView(bool /*isNew*/) {
    gameObject().SetActive(true);
    // Each time the view comes to the front, also when the one above it closes.
    if (dr::Selectable* focus = defaultFocus.Get(); Usable(focus)) {
        dr::EventSystem::Get().SetDefaultSelected(focus);
    }
}

bool UIView::FocusFirstUsable(dr::GameObject& root) {
    std::vector<dr::Selectable*> found;
    root.GetComponentsInChildren(found);
    for (dr::Selectable* s : found) {
        if (!Usable(s)) continue;
        dr::EventSystem::Get().SetDefaultSelected(s);
        return true;
    }
    return false;
}

// With true the object stays active, so the view can still be seen beneath a transparent one; with
// false it is deactivated.
void UIView::HideView(bool isUpTransparent) {
    gameObject().SetActive(isUpTransparent);
}

void UIView::RemoveView() {
    gameObject().SetActive(false);
}
