#pragma once
// The menu between runs: the selected submarine, scores, coins, ammunition and the active
// missions, with the way to the settings, the shop and the next run.
#include <vector>

#include "platform/ui/Text.hpp"
#include "ui/UIView.hpp"
#include "ui/screens/UIStartMissionItem.hpp"

class UIStart : public UIView {
  public:
    std::vector<dr::Ref<UIStartMissionItem>> missionItems;
    dr::Ref<dr::Text> submarineName;
    dr::Ref<dr::Text> submarineHp;
    dr::Ref<dr::Text> bestScore;
    dr::Ref<dr::Text> lastScore;
    dr::Ref<dr::Text> coin;
    dr::Ref<dr::Text> bulletAmount;
    dr::Ref<dr::Text> rocketAmount;
    dr::Ref<dr::GameObject> autoEnable;
    dr::Ref<dr::GameObject> autoDisable;
    // Optional: shown instead of the rows when no mission is left to show.
    dr::Ref<dr::GameObject> noMission;

    void ShowView(bool isNew) override;
    void UpdateUI();

    void OnSettingClick();
    void OnShopClick();
    void OnStartClick();
    void OnGotoBulletClick();
    void OnGotoMissileClick();
    void OnGotoAutoClick();
};
