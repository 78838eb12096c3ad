/*
 * Shows the result of a run, pays mission rewards and starts the next run. UpdateUI fills the rows
 * with missions not yet collected and gives each reward button a listener that leads to
 * OnMissionRewardClick. A restart fires those same listeners for the player, then CoRestart covers
 * the screen, removes the view and restarts the game.
 */
#include "ui/screens/UIResult.hpp"

#include "ads/AdMobManager.hpp"
#include "core/GlobalApp.hpp"
#include "game/GameManager.hpp"
#include "profile/User.hpp"
#include "tables/TBManager.hpp"
#include "tables/UtilLocal.hpp"
#include "ui/GameAccess.hpp"
#include "ui/UILoading.hpp"
#include "ui/UIManager.hpp"
#include "ui/UITop.hpp"
#include "ui/screens/ScreenAccess.hpp"
#include "ui/screens/UISettings.hpp"
#include "ui/screens/UIShop.hpp"

namespace {

constexpr int kRewardTextId = 1309;

}  // namespace

void UIResult::ShowView(bool isNew) {
    UIView::ShowView(isNew);
    // Cleared on each showing, otherwise the restart button would stay dead after its first use.
    m_isRestartClick = false;
    UpdateUI();
    // Only a new showing counts towards the advert, so showing the same result again does not
    // bring it nearer.
    if (!isNew) return;
    if (GameManager* game = ui::FindGameManager()) {
        game->interstialCount(game->interstialCount() + 1);
    }
}

void UIResult::UpdateUI() {
    // Empties the rows first. Without removing the old listeners, each refresh would add another,
    // and one click would claim several times.
    for (auto& row : missionItems) {
        if (!row) continue;
        row->gameObject().SetActive(false);
        if (row->rewardBtn && row->rewardListener != 0) {
            row->rewardBtn->onClick.RemoveListener(row->rewardListener);
        }
        row->rewardListener = 0;
    }

    const User& user = screen_ui::Profile();
    std::size_t index = 0;
    for (const auto& entry : user.missionGroup.missionDatas) {
        if (index >= missionItems.size()) break;
        const MissionData& mission = entry.value;
        // Collected missions take up no row: if the first of three is collected, the second moves
        // to row 0 and the third to row 1.
        if (mission.isRecv) continue;
        UIResultMissionItem* row = missionItems[index].Get();
        ++index;
        if (!row) continue;
        const TBMission* table = mission.GetTable();
        row->gameObject().SetActive(true);
        row->UpdateUI(mission.cur, mission.GetDesc(), mission.cur >= mission.GetTargetAmount(),
                      screen_ui::MissionIcon(table ? std::string_view(table->icon) : ""));
        if (row->reward) {
            row->reward->text(table ? UtilLocal::Get(kRewardTextId, table->rewardCoin) : "");
        }
        if (dr::Button* button = row->rewardBtn.Get()) {
            // The id is copied into the listener because the mission reference belongs to this
            // pass of the loop. The listener is added for unfinished missions too, so SetRecv also
            // receives their ids.
            const int id = mission.id;
            dr::Ref<dr::Button> target(button);
            row->rewardListener = button->onClick.AddListener(
                [this, target, id] { OnMissionRewardClick(target, id); });
        }
    }

    if (curScroe) curScroe->text(screen_ui::ScoreText(user.stagePlay.lastScore));
    if (bestScore) bestScore->text(screen_ui::ScoreText(user.stagePlay.bestScore));
    if (lastScore) lastScore->text(screen_ui::ScoreText(user.stagePlay.lastScore));
    ShowCoin();

    if (UITop* top = screen_ui::FindTopBar()) top->HideUI();
}

void UIResult::ShowCoin() {
    if (coin) coin->text(screen_ui::Comma(screen_ui::Profile().coin));
}

void UIResult::OnMissionRewardClick(dr::Button* targetBtn, int id) {
    User& user = screen_ui::Profile();
    user.missionGroup.SetRecv(id, user);
    if (targetBtn) targetBtn->gameObject().SetActive(false);
    // Comes after SetRecv so that it reads the purse as the claim left it.
    ShowCoin();
}

void UIResult::OnRestartClick() {
    if (m_isRestartClick) return;
    m_isRestartClick = true;
    for (auto& row : missionItems) {
        // Rows hidden by UpdateUI have lost their listener there, so invoking their buttons claims
        // nothing.
        if (row && row->rewardBtn) row->rewardBtn->onClick.Invoke();
    }
    StartCoroutine(CoRestart());
}

dr::Routine UIResult::CoRestart() {
    // Counted from the click, the coins refresh at 0.1 s, the loading overlay appears at 0.5 s,
    // and the view goes and the game restarts at 1.5 s.
    co_await dr::WaitForSeconds{0.1f};
    ShowCoin();
    co_await dr::WaitForSeconds{0.4f};
    if (UILoading* loading = screen_ui::FindLoading()) loading->Show();
    co_await dr::WaitForSeconds{1.f};
    // Keep what the rest needs: removing the view deactivates it and ends this routine at the
    // next wait, not before.
    if (UIManager* views = screen_ui::FindViewStack()) views->RemoveView(this);
    GameManager* game = ui::FindGameManager();
    if (game) game->GameRestart();
    if (game && game->interstialCount() >= GlobalApp::InterstialShowMax) {
        if (AdMobManager::HasInstance() || dr::FindObjectOfType<AdMobManager>()) {
            AdMobManager::instance().ShowInterstial();
        }
        // The count starts again even when no advert manager was found, so the next attempt is a
        // full round away.
        game->interstialCount(0);
    }
    co_await dr::NextFrame{};
}

void UIResult::OnSettingClick() {
    if (UIManager* views = screen_ui::FindViewStack()) views->PushView<UISettings>();
}

void UIResult::OnShopClick() {
    if (UIManager* views = screen_ui::FindViewStack()) views->PushView<UIShop>();
}
