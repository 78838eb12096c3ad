#pragma once
// What the menu screens reach outside themselves: the view stack, the top bar and the loading
// overlay, the profile, and formatted numbers. Looks managers up without creating any, so a
// screen shown without them in the scene simply skips that part.
#include <string>
#include <string_view>

#include "platform/render/Sprite.hpp"

class UIManager;
class UITop;
class UILoading;
class User;

namespace screen_ui {

UIManager* FindViewStack();
UITop* FindTopBar();
UILoading* FindLoading();
User& Profile();
void SaveProfile();

// A score as the screens show it: rounded up to a whole number, with thousands separators.
std::string ScoreText(float score);
std::string Comma(int value);

// A mission icon of the common sprite container, or the icon file itself when the container
// does not hold it.
dr::SpritePtr MissionIcon(std::string_view iconName);

}  // namespace screen_ui
