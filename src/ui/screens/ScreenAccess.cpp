/*
 * Gives the screens null-tolerant access to the view stack and its overlays, plus profile access,
 * number formatting and mission icons. The top bar and loading lookups both go through
 * FindViewStack, so callers must handle null from all three.
 */
#include "ui/screens/ScreenAccess.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ResourceManager.hpp"
#include "profile/DataManager.hpp"
#include "ui/UILoading.hpp"
#include "ui/UIManager.hpp"
#include "ui/UITop.hpp"
#include "ui/screens/ScreenWidgets.hpp"
#include "util/UtilString.hpp"

namespace screen_ui {

UIManager* FindViewStack() {
    // The scene search covers a manager that exists but is not yet registered as the instance.
    if (!UIManager::HasInstance() && !dr::FindObjectOfType<UIManager>()) return nullptr;
    return &UIManager::instance();
}

UITop* FindTopBar() {
    UIManager* views = FindViewStack();
    return views ? views->topUI.Get() : nullptr;
}

UILoading* FindLoading() {
    UIManager* views = FindViewStack();
    return views ? views->loadingUI.Get() : nullptr;
}

User& Profile() {
    return DataManager::instance().user();
}

void SaveProfile() {
    DataManager::instance().SaveData();
}

std::string ScoreText(float score) {
    if (!std::isfinite(score)) score = 0.f;
    const double up = std::ceil(static_cast<double>(score));
    // Keeps the cast to a 64-bit integer in range, since an out-of-range cast is undefined. The
    // upper bound is halved because max() itself rounds up to 2^63 as a double, which no longer
    // fits. A score of 1234.2 becomes 1235; NaN and infinities were already turned into 0.
    const double clamped =
        std::fmin(std::fmax(up, static_cast<double>(std::numeric_limits<std::int64_t>::min())),
                  static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2));
    return UtilString::GetComma(static_cast<std::int64_t>(clamped));
}

std::string Comma(int value) {
    return UtilString::GetComma(static_cast<std::int32_t>(value));
}

dr::SpritePtr MissionIcon(std::string_view iconName) {
    if (ResourceManager::HasInstance() || dr::FindObjectOfType<ResourceManager>()) {
        ResourceManager& resources = ResourceManager::instance();
        if (resources.commonContainer) {
            dr::SpritePtr sprite = resources.commonContainer->GetSprite(iconName);
            // A sprite named "none" counts as not found and leads to the icon file.
            if (sprite && sprite->name != "none") return sprite;
        }
    }
    std::string path = "icons/";
    path += iconName;
    return LoadSprite(path);
}

}  // namespace screen_ui
