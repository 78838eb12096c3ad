/*
 * Writes one mission into the row. Each part is tested first, so a layout may omit some, and
 * isSuccess drives the done and not-done parts in opposite directions.
 */
#include "ui/screens/UIResultMissionItem.hpp"

void UIResultMissionItem::UpdateUI(int curAmount, const std::string& description, bool isSuccess,
                                   const dr::SpritePtr& iconSprite) {
    if (cur) cur->text(std::to_string(curAmount));
    if (desc) desc->text(description);
    if (icon) icon->sprite = iconSprite;
    if (success) success->SetActive(isSuccess);
    if (fail) fail->SetActive(!isSuccess);
    if (rewardBtn) rewardBtn->gameObject().SetActive(isSuccess);
    if (rewardSuccessBtn) rewardSuccessBtn->SetActive(isSuccess);
    if (rewardFailBtn) rewardFailBtn->SetActive(!isSuccess);
}
