/*
 * Default view operations that only switch the scene object's active flag; hiding leaves it active
 * when isUpTransparent is true.
 */
#include "ui/UIView.hpp"

void UIView::ShowView(bool /*isNew*/) {
    gameObject().SetActive(true);
}

void UIView::HideView(bool isUpTransparent) {
    gameObject().SetActive(isUpTransparent);
}

void UIView::RemoveView() {
    gameObject().SetActive(false);
}
