/*
 * Copies the given progress count, description and icon into the row's widgets, skipping those not
 * set.
 */
#include "ui/screens/UIStartMissionItem.hpp"

void UIStartMissionItem::UpdateUI(int curAmount, const std::string& description,
                                  const dr::SpritePtr& iconSprite) {
    if (cur) cur->text(std::to_string(curAmount));
    if (desc) desc->text(description);
    if (icon) icon->sprite = iconSprite;
}
