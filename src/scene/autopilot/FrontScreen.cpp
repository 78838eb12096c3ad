/*
 * Classifies the UI manager's front view by its runtime type, afresh on each call, with the first
 * matching cast deciding.
 */
#include "scene/autopilot/FrontScreen.hpp"

#include "ui/UIManager.hpp"
#include "ui/screens/UIResult.hpp"
#include "ui/screens/UIShop.hpp"
#include "ui/screens/UIStart.hpp"

FrontScreen CurrentFrontScreen() {
    // None covers both no manager and no front view; an unrecognised view gives Other.
    if (!UIManager::HasInstance()) return FrontScreen::None;
    UIView* front = UIManager::instance().GetFrontView();
    if (!front) return FrontScreen::None;
    if (dynamic_cast<UIStart*>(front)) return FrontScreen::Start;
    // One view type yields two values, split by isRestartClick().
    if (auto* result = dynamic_cast<UIResult*>(front))
        return result->isRestartClick() ? FrontScreen::ResultLeaving : FrontScreen::Result;
    if (dynamic_cast<UIShop*>(front)) return FrontScreen::Shop;
    return FrontScreen::Other;
}
