#pragma once
// The view after a run: the score, the missions with their marks and rewards, and the restart
// that pays what is left, reloads the world behind the loading overlay and, every fifth time,
// asks for an interstitial advert.
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UIView.hpp"
#include "ui/screens/UIResultMissionItem.hpp"

class UIResult : public UIView {
  public:
    std::vector<dr::Ref<UIResultMissionItem>> missionItems;
    dr::Ref<dr::Text> curScroe;
    dr::Ref<dr::Text> bestScore;
    dr::Ref<dr::Text> lastScore;
    dr::Ref<dr::Text> coin;

    void ShowView(bool isNew) override;
    void UpdateUI();

    void OnRestartClick();
    void OnSettingClick();
    void OnShopClick();

    bool isRestartClick() const { return m_isRestartClick; }

  private:
    void OnMissionRewardClick(dr::Button* targetBtn, int id);
    void ShowCoin();
    dr::Routine CoRestart();

    bool m_isRestartClick = false;
};
