/*
 * Lays out the result screen shown after a run: four figures along the top, three mission rows
 * below them, and buttons for settings, shop and a new run at the bottom. Texts that depend on the
 * run are created empty and handed to the view or to the row's UIResultMissionItem, which fill
 * them later. Fixed captions come from the string table. Clicks go to the view's handlers through
 * a reference that is checked before each call.
 */
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/screens/ScreenBuilders.hpp"
#include "ui/screens/ScreenWidgets.hpp"
#include "ui/screens/UIResult.hpp"

using namespace screen_ui;

namespace {

constexpr int kGameOver = 1300, kScore = 1301, kBest = 1302, kLast = 1303, kMissionResults = 1305,
              kClaim = 1306, kPlayAgain = 1310, kYourCoins = 1311, kShop = 1104, kSettings = 1105;

const TextStyle kLabel{32.f, kFoam, dr::TextAnchor::MiddleLeft};
// Shared by the claim button and the reward tags behind it, so that both stay centred on the same
// point of the row.
constexpr float kRewardW = 190.f, kRewardRight = 24.f, kTagW = 150.f;

// Builds a caption over a large value and returns only the value's text, as the caption looks
// after itself. `x` is the cell's left edge from the panel's left; cells sit 170 below the panel's
// top.
dr::Ref<dr::Text> Counter(dr::GameObject& panel, const char* name, int label, float x, float width,
                          float size) {
    dr::GameObject& cell = Placed(panel, name, kTopLeft, {x, -170.f}, {width, 150.f});
    LocalTextAt(cell, "Label", label, kTopLeft, {0.f, 0.f}, {width, 46.f}, kLabel);
    return &TextAt(cell, "Value", kBottomLeft, {0.f, 0.f}, {width, 100.f},
                   TextStyle{size, kWhite, dr::TextAnchor::MiddleLeft, true});
}

UIResultMissionItem& BuildMissionRow(dr::GameObject& panel, int index) {
    const std::string n = std::to_string(index);
    // Rows are 118 high at a step of 128, so their tops lie at -400, -528 and -656. The last ends
    // at -774, which leaves 22 above the round buttons, whose tops are at -796; a fourth row would
    // run into them.
    dr::GameObject& row =
        Placed(panel, "MissionRow" + n, kTop, {0.f, -400.f - 128.f * static_cast<float>(index)},
               {1140.f, 118.f});
    AddImage(row, "ui/mission_row").raycastTarget = false;
    auto* item = row.AddComponent<UIResultMissionItem>();
    item->icon = &ImageAt(row, "Icon", "icons/mission_play_game", kLeft, {22.f, 0.f}, {90.f, 90.f});
    // The description may wrap and takes the upper part of the row (48 to -16 from its middle);
    // the reward line uses -12 to -52 below it.
    item->desc = &TextAt(row, "Desc", kLeft, {136.f, 16.f}, {450.f, 64.f},
                         TextStyle{32.f, kWhite, dr::TextAnchor::MiddleLeft, false, true});
    item->reward = &TextAt(row, "Reward", kLeft, {136.f, -32.f}, {450.f, 40.f},
                           TextStyle{26.f, kGold, dr::TextAnchor::MiddleLeft});
    item->cur = &TextAt(row, "Cur", kLeft, {596.f, 0.f}, {140.f, 70.f},
                        TextStyle{40.f, kGold, dr::TextAnchor::MiddleRight, true});
    // Check and cross share one place, so only one of them should be active at a time; the item
    // holds both objects to switch between them.
    dr::Image& done = ImageAt(row, "Success", "ui/check", kLeft, {752.f, 0.f}, {76.f, 76.f});
    dr::Image& notDone = ImageAt(row, "Fail", "ui/cross", kLeft, {752.f, 0.f}, {76.f, 76.f});
    item->success = &done.gameObject();
    item->fail = &notDone.gameObject();
    // The reward sits in the row art's slot at the right: greyed until the mission is done, then
    // under the claim button, and left showing once the reward is taken.
    const glm::vec2 slot{-(kRewardW - kTagW) * 0.5f - kRewardRight, 0.f};
    dr::Image& tagOn = ImageAt(row, "RewardOn", "ui/reward_on", kRight, slot, {kTagW, 68.f});
    dr::Image& tagOff = ImageAt(row, "RewardOff", "ui/reward_off", kRight, slot, {kTagW, 68.f});
    // These two hold the tag images' objects and not buttons, despite their names; the button that
    // can be pressed is rewardBtn.
    item->rewardSuccessBtn = &tagOn.gameObject();
    item->rewardFailBtn = &tagOff.gameObject();
    // The index in the name (RewardButton0 to RewardButton2) keeps the three claim buttons apart
    // for scripted input, which finds a button by name.
    dr::Button& claim = ButtonAt(row, "RewardButton" + n, "ui/btn_pill_green", kRight,
                                 {-kRewardRight, 0.f}, {kRewardW, 80.f});
    LocalTextAt(claim.gameObject(), "Label", kClaim, kCenter, {0.f, 2.f}, {170.f, 56.f},
                TextStyle{34.f, kInk, dr::TextAnchor::MiddleCenter, true});
    item->rewardBtn = &claim;
    return *item;
}

}  // namespace

dr::GameObject& BuildUIResult(dr::GameObject& canvas) {
    UIResult& view = ViewRoot<UIResult>(canvas, "UIResult");
    dr::GameObject& root = view.gameObject();
    dr::Ref<UIResult> self(&view);
    Backdrop(root, kDim);

    dr::GameObject& panel = Placed(root, "ResultPanel", kCenter, {0.f, 0.f}, {1240.f, 1000.f});
    AddImage(panel, "ui/panel").raycastTarget = false;
    LocalTextAt(panel, "Title", kGameOver, kTop, {0.f, -20.f}, {1000.f, 110.f},
                TextStyle{70.f, kInk, dr::TextAnchor::MiddleCenter, true});

    // Cells run from left to right without touching: 70 to 400, 420 to 640, 650 to 870, and the
    // coins from 880 to 1190 in a panel 1240 wide.
    view.curScroe = Counter(panel, "Score", kScore, 70.f, 330.f, 88.f);
    view.bestScore = Counter(panel, "Best", kBest, 420.f, 220.f, 52.f);
    view.lastScore = Counter(panel, "Last", kLast, 650.f, 220.f, 52.f);
    dr::GameObject& coins = Placed(panel, "Coins", kTopLeft, {880.f, -170.f}, {310.f, 150.f});
    LocalTextAt(coins, "Label", kYourCoins, kTopLeft, {0.f, 0.f}, {310.f, 46.f}, kLabel);
    // Raised by 20 so that the icon, 60 high, is centred on the value, 100 high: both have their
    // middle at 50.
    ImageAt(coins, "Icon", "icons/icon_coin", kBottomLeft, {0.f, 20.f}, {60.f, 60.f});
    view.coin = &TextAt(coins, "Value", kBottomLeft, {68.f, 0.f}, {242.f, 100.f},
                        TextStyle{48.f, kGold, dr::TextAnchor::MiddleLeft, true});

    LocalTextAt(panel, "MissionTitle", kMissionResults, kTopLeft, {70.f, -340.f}, {700.f, 50.f},
                TextStyle{36.f, kFoam, dr::TextAnchor::MiddleLeft, true});
    // Items are stored in row order, so missionItems[i] is the row named MissionRow followed by i.
    for (int i = 0; i < 3; ++i)
        view.missionItems.emplace_back(&BuildMissionRow(panel, i));

    const TextStyle caption{28.f, kFoam, dr::TextAnchor::MiddleCenter};
    dr::Button& settings = ButtonAt(panel, "ResultSettingsButton", "ui/btn_round_normal",
                                    kBottomLeft, {70.f, 84.f}, {120.f, 120.f});
    ImageAt(settings.gameObject(), "Icon", "ui/scr_icon_gear", kCenter, {0.f, 0.f}, {70.f, 70.f});
    // The caption hangs on the panel and not on the button, so its offset has to be kept in line
    // by hand: 40 + 180 / 2 equals 70 + 120 / 2, both 130. The shop pair meets at 290 in the same
    // way.
    LocalTextAt(panel, "SettingsLabel", kSettings, kBottomLeft, {40.f, 40.f}, {180.f, 42.f},
                caption);
    settings.onClick.AddListener([self] {
        if (self) self->OnSettingClick();
    });

    dr::Button& shop = ButtonAt(panel, "ResultShopButton", "ui/btn_round_gold", kBottomLeft,
                                {230.f, 84.f}, {120.f, 120.f});
    ImageAt(shop.gameObject(), "Icon", "icons/icon_coin", kCenter, {0.f, 0.f}, {70.f, 70.f});
    LocalTextAt(panel, "ShopLabel", kShop, kBottomLeft, {200.f, 40.f}, {180.f, 42.f}, caption);
    shop.onClick.AddListener([self] {
        if (self) self->OnShopClick();
    });

    dr::Button& restart = ButtonAt(panel, "ResultRestartButton", "ui/btn_pill_normal", kBottomRight,
                                   {-60.f, 40.f}, {440.f, 140.f});
    LocalTextAt(restart.gameObject(), "Label", kPlayAgain, kCenter, {0.f, 4.f}, {370.f, 100.f},
                TextStyle{56.f, kInk, dr::TextAnchor::MiddleCenter, true});
    restart.onClick.AddListener([self] {
        if (self) self->OnRestartClick();
    });
    // UIView::ShowView gives this button the focus, so a keyboard or pad player can start again
    // without moving first.
    view.defaultFocus = &restart;
    return root;
}
