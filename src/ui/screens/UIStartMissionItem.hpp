#pragma once
// One mission row of the start screen: icon, progress count and description.
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class UIStartMissionItem : public dr::Behaviour {
  public:
    dr::Ref<dr::Image> icon;
    dr::Ref<dr::Text> cur;
    dr::Ref<dr::Text> desc;

    void UpdateUI(int curAmount, const std::string& description, const dr::SpritePtr& iconSprite);
};
