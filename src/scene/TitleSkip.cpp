/*
 * Fires OnFastClick on the UITitle sharing its object, or does nothing without one.
 */
#include "scene/TitleSkip.hpp"

#include "ui/UITitle.hpp"

void TitleSkip::Start() {
    if (auto* title = GetComponent<UITitle>()) title->OnFastClick();
}
