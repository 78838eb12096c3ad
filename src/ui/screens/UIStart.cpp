/*
 * Fills the start menu from the player's profile and leads on to the other screens. ShowView calls
 * UpdateUI, which redraws the mission rows, submarine, scores, coins and ammunition and hides the
 * top bar. The click handlers find the view stack and push a view on it; the three ammunition
 * shortcuts then use the shop that PushView returns to go to their item. Starting a run instead
 * calls Play and removes this view.
 */
#include "ui/screens/UIStart.hpp"

#include "game/GameManager.hpp"
#include "profile/DataManager.hpp"
#include "tables/TBManager.hpp"
#include "tables/UtilLocal.hpp"
#include "ui/GameAccess.hpp"
#include "ui/UIManager.hpp"
#include "ui/UITop.hpp"
#include "ui/screens/ScreenAccess.hpp"
#include "ui/screens/UISettings.hpp"
#include "ui/screens/UIShop.hpp"

void UIStart::ShowView(bool isNew) {
    UIView::ShowView(isNew);
    UpdateUI();
}

void UIStart::UpdateUI() {
    User& user = screen_ui::Profile();
    // Called before the loop reads missionDatas, so the rows show the state it leaves behind.
    user.missionGroup.CheckMission();

    // Rows are reused between visits: hiding them first clears those that a shorter list no longer
    // fills.
    for (auto& row : missionItems) {
        if (row) row->gameObject().SetActive(false);
    }
    std::size_t index = 0;
    for (const auto& entry : user.missionGroup.missionDatas) {
        if (index >= missionItems.size()) break;
        const MissionData& mission = entry.value;
        // A mission with isRecv set takes no row: with three missions and the first one received,
        // the other two go to rows 0 and 1.
        if (mission.isRecv) continue;
        UIStartMissionItem* row = missionItems[index].Get();
        // Moves on before the null test, so an empty slot uses up its mission but does not stop
        // the later ones.
        ++index;
        if (!row) continue;
        row->gameObject().SetActive(true);
        const TBMission* table = mission.GetTable();
        row->UpdateUI(mission.cur, mission.GetDesc(),
                      screen_ui::MissionIcon(table ? std::string_view(table->icon) : ""));
    }

    // index counts the slots used, so zero means that no mission was given one.
    if (noMission) noMission->SetActive(index == 0);

    if (const Submarine* selected = user.submarineGroup.GetSelectSubmarine()) {
        if (const TBSubmarine* row = TBManager::instance().GetSubmarine(selected->id)) {
            if (submarineName) submarineName->text(UtilLocal::Get(row->nameId));
            if (submarineHp) submarineHp->text(screen_ui::Comma(row->hp));
        }
    }
    if (bestScore) bestScore->text(screen_ui::ScoreText(user.stagePlay.bestScore));
    if (lastScore) lastScore->text(screen_ui::ScoreText(user.stagePlay.lastScore));
    if (coin) coin->text(screen_ui::Comma(user.coin));
    if (bulletAmount)
        bulletAmount->text(screen_ui::Comma(user.GetProjectileAmount(Projectile::BulletId)));
    if (rocketAmount)
        rocketAmount->text(screen_ui::Comma(user.GetProjectileAmount(Projectile::RocketId)));
    const bool autoOwned = user.GetProjectileAmount(Projectile::AutoFireId) > 0;
    if (autoEnable) autoEnable->SetActive(autoOwned);
    if (autoDisable) autoDisable->SetActive(!autoOwned);

    if (UITop* top = screen_ui::FindTopBar()) top->HideUI();
}

void UIStart::OnSettingClick() {
    if (UIManager* views = screen_ui::FindViewStack()) views->PushView<UISettings>();
}

void UIStart::OnShopClick() {
    if (UIManager* views = screen_ui::FindViewStack()) views->PushView<UIShop>();
}

void UIStart::OnStartClick() {
    // The run's control view goes on the stack first, so removing this one shows it.
    if (GameManager* game = ui::FindGameManager()) game->Play();
    if (UIManager* views = screen_ui::FindViewStack()) views->RemoveView(this);
}

void UIStart::OnGotoBulletClick() {
    if (UIManager* views = screen_ui::FindViewStack()) {
        if (UIShop* shop = views->PushView<UIShop>()) shop->GotoBullet();
    }
}

void UIStart::OnGotoMissileClick() {
    if (UIManager* views = screen_ui::FindViewStack()) {
        if (UIShop* shop = views->PushView<UIShop>()) shop->GotoMissile();
    }
}

void UIStart::OnGotoAutoClick() {
    if (UIManager* views = screen_ui::FindViewStack()) {
        if (UIShop* shop = views->PushView<UIShop>()) shop->GotoAuto();
    }
}
