#pragma once
// One mission row of the result screen: icon, progress, description, done or not-done mark and,
// for a done mission, the button that collects its reward.
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIEvent.hpp"

class UIResultMissionItem : public dr::Behaviour {
  public:
    dr::Ref<dr::Image> icon;
    dr::Ref<dr::Text> cur;
    dr::Ref<dr::Text> desc;
    dr::Ref<dr::Button> rewardBtn;
    dr::Ref<dr::GameObject> success;
    dr::Ref<dr::GameObject> fail;
    dr::Ref<dr::GameObject> rewardSuccessBtn;
    dr::Ref<dr::GameObject> rewardFailBtn;
    // Shows the reward of the row's mission; optional.
    dr::Ref<dr::Text> reward;

    void UpdateUI(int curAmount, const std::string& description, bool isSuccess,
                  const dr::SpritePtr& iconSprite);

    // The click handler the result screen attached to the reward button (0: none).
    dr::UIEvent<>::Id rewardListener = 0;
};
