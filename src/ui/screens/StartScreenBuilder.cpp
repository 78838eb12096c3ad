/*
 * Builds the start screen's object tree in code and wires it to its view. BuildUIStart makes the
 * root with its UIStart component, then hangs the submarine card, the mission panel and the purse
 * on it. Texts and objects that change at run time are stored in the view's fields as they are
 * made, while fixed captions are built from text ids and not kept. The buttons hold no logic: each
 * click listener forwards to a method of the view. Positions are offsets from the named corner or
 * edge of the parent, so a change to one size usually means recomputing its neighbours.
 */
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/screens/ScreenBuilders.hpp"
#include "ui/screens/ScreenWidgets.hpp"
#include "ui/screens/UIStart.hpp"

using namespace screen_ui;

namespace {

// Text ids for the fixed captions, resolved by LocalTextAt. Elements made with TextAt get no text
// here and depend on the view to fill them.
constexpr int kYourSubmarine = 1113, kHp = 1106, kBest = 1100, kLast = 1101, kMissions = 1102,
              kStart = 1103, kShop = 1104, kSettings = 1105, kAutoReady = 1110, kAutoNone = 1111,
              kAllDone = 1114;

const TextStyle kHeader{40.f, kInk, dr::TextAnchor::MiddleCenter, true};
const TextStyle kLabel{32.f, kFoam, dr::TextAnchor::MiddleLeft};
const TextStyle kValue{40.f, kWhite, dr::TextAnchor::MiddleRight, true};

// Name, hit points and scores, bottom left below where the submarine waits.
void BuildSubmarineCard(UIStart& view, dr::GameObject& root) {
    // Takes the view as well as the root because the card's changing texts are stored straight
    // into the view's fields.
    dr::GameObject& card = Placed(root, "SubmarineCard", kBottomLeft, {40.f, 40.f}, {440.f, 440.f});
    AddImage(card, "ui/panel").raycastTarget = false;
    LocalTextAt(card, "Title", kYourSubmarine, kTop, {0.f, -6.f}, {400.f, 60.f}, kHeader);
    view.submarineName = &TextAt(card, "SubmarineName", kTop, {0.f, -84.f}, {400.f, 84.f},
                                 TextStyle{54.f, kGold, dr::TextAnchor::MiddleCenter, true});

    struct Line {
        const char* name;
        const char* icon;
        int label;
        // Points at the view's own field, so the loop can store each new text where the view will
        // look for it.
        dr::Ref<dr::Text>* value;
    };
    const Line lines[] = {{"Hp", "icons/icon_hp", kHp, &view.submarineHp},
                          {"Best", "icons/icon_distance", kBest, &view.bestScore},
                          {"Last", "icons/icon_distance", kLast, &view.lastScore}};
    // Rows are 68 high and step by 82, which leaves gaps of 14: they start at 180, 262 and 344
    // below the card's top, and the last ends at 412 of 440. A fourth row would not fit without a
    // taller card.
    float y = -180.f;
    for (const Line& line : lines) {
        dr::GameObject& row = Placed(card, line.name, kTop, {0.f, y}, {392.f, 68.f});
        ImageAt(row, "Icon", line.icon, kLeft, {0.f, 0.f}, {56.f, 56.f});
        // In the 392 wide row the label covers 64 to 214 and the value, 176 wide from the right
        // edge, starts at 216. Widening either one makes them overlap.
        LocalTextAt(row, "Label", line.label, kLeft, {64.f, 0.f}, {150.f, 60.f}, kLabel);
        *line.value = &TextAt(row, "Value", kRight, {0.f, 0.f}, {176.f, 60.f}, kValue);
        y -= 82.f;
    }
}

UIStartMissionItem& BuildMissionRow(dr::GameObject& panel, int index) {
    // Rows are 110 high with a step of 122, so indexes 0, 1 and 2 start at 150, 272 and 394 below
    // the panel's top. The last ends at 504, just above the ammunition buttons at 525.
    dr::GameObject& row = Placed(panel, "MissionRow" + std::to_string(index), kTop,
                                 {0.f, -150.f - 122.f * static_cast<float>(index)}, {820.f, 110.f});
    AddImage(row, "ui/mission_row").raycastTarget = false;
    auto* item = row.AddComponent<UIStartMissionItem>();
    item->icon = &ImageAt(row, "Icon", "icons/mission_play_game", kLeft, {17.f, 0.f}, {84.f, 84.f});
    item->desc = &TextAt(row, "Desc", kLeft, {122.f, 0.f}, {520.f, 100.f},
                         TextStyle{32.f, kWhite, dr::TextAnchor::MiddleLeft, false, true});
    // The count sits centred in the dark slot of the row's art (centre x 988 of 1100).
    constexpr float kSlotFromRight = (1100.f - 988.f) / 1100.f * 820.f;
    // The slot's centre is 112 / 1100 * 820, about 83.5, from the row's right edge. The text is
    // placed by its right edge, so half its width is taken off: 83.5 - 62 gives an inset of about
    // 21.5. Changing the width alone therefore keeps the count centred.
    constexpr float kCountW = 124.f;
    item->cur =
        &TextAt(row, "Cur", kRight, {-(kSlotFromRight - kCountW * 0.5f), 0.f}, {kCountW, 64.f},
                TextStyle{40.f, kGold, dr::TextAnchor::MiddleCenter, true});
    return *item;
}

// An ammunition counter that opens the shop at its item; three share the panel's width.
constexpr float kAmmoW = 252.f, kAmmoGap = 26.f, kAmmoLeft = 36.f;
dr::Button& AmmoButton(dr::GameObject& panel, const char* name, int slot) {
    // Slots 0, 1 and 2 start at 36, 314 and 592; the last ends at 844, which leaves the same 36 on
    // the right of the 880 wide panel.
    const float x = kAmmoLeft + static_cast<float>(slot) * (kAmmoW + kAmmoGap);
    return ButtonAt(panel, name, "ui/btn_pill_teal", kTopLeft, {x, -525.f}, {kAmmoW, 84.f});
}

}  // namespace

dr::GameObject& BuildUIStart(dr::GameObject& canvas) {
    UIStart& view = ViewRoot<UIStart>(canvas, "UIStart");
    dr::GameObject& root = view.gameObject();
    // Captured by value in each click listener and tested before use, so a click that arrives
    // without a live view does nothing.
    dr::Ref<UIStart> self(&view);

    BuildSubmarineCard(view, root);

    dr::GameObject& panel =
        Placed(root, "MissionPanel", kBottomRight, {-40.f, 40.f}, {880.f, 860.f});
    AddImage(panel, "ui/panel").raycastTarget = false;
    LocalTextAt(panel, "Title", kMissions, kTop, {0.f, -14.f}, {760.f, 100.f},
                TextStyle{56.f, kInk, dr::TextAnchor::MiddleCenter, true});
    // The order of this list is the order of the rows on screen, top to bottom.
    for (int i = 0; i < 3; ++i)
        view.missionItems.emplace_back(&BuildMissionRow(panel, i));
    dr::Text& allDone =
        LocalTextAt(panel, "AllMissionsDone", kAllDone, kTop, {0.f, -250.f}, {760.f, 120.f},
                    TextStyle{48.f, kGold, dr::TextAnchor::MiddleCenter, true});
    // This message covers 250 to 370 below the panel's top, the same area as the mission rows, so
    // it starts hidden and the view gets the object to switch it on.
    allDone.gameObject().SetActive(false);
    view.noMission = &allDone.gameObject();

    // The purse, top right as in the shop; the ammunition below the missions opens the shop.
    dr::GameObject& coins = Placed(root, "Coins", kTopRight, {-40.f, -40.f}, {380.f, 100.f});
    AddImage(coins, "ui/btn_pill_teal").raycastTarget = false;
    ImageAt(coins, "Icon", "icons/icon_coin", kLeft, {22.f, 0.f}, {70.f, 70.f});
    view.coin = &TextAt(coins, "Value", kRight, {-36.f, 2.f}, {240.f, 70.f},
                        TextStyle{46.f, kWhite, dr::TextAnchor::MiddleRight, true});

    // Shared by the bullet and rocket counts, so that both read as one set.
    const TextStyle count{38.f, kWhite, dr::TextAnchor::MiddleRight, true};
    dr::Button& gotoBullet = AmmoButton(panel, "GotoBulletButton", 0);
    ImageAt(gotoBullet.gameObject(), "Icon", "icons/icon_bullet", kLeft, {22.f, 0.f}, {58.f, 58.f});
    view.bulletAmount =
        &TextAt(gotoBullet.gameObject(), "Value", kRight, {-30.f, 0.f}, {150.f, 60.f}, count);
    gotoBullet.onClick.AddListener([self] {
        if (self) self->OnGotoBulletClick();
    });

    dr::Button& gotoMissile = AmmoButton(panel, "GotoMissileButton", 1);
    ImageAt(gotoMissile.gameObject(), "Icon", "icons/icon_rocket", kLeft, {22.f, 0.f},
            {58.f, 58.f});
    view.rocketAmount =
        &TextAt(gotoMissile.gameObject(), "Value", kRight, {-30.f, 0.f}, {150.f, 60.f}, count);
    gotoMissile.onClick.AddListener([self] {
        if (self) self->OnGotoMissileClick();
    });

    dr::Button& gotoAuto = AmmoButton(panel, "GotoAutoButton", 2);
    const TextStyle state{32.f, kWhite, dr::TextAnchor::MiddleRight, true};
    // The two states are complete icon and caption pairs laid over the same spot of one button.
    // The view receives both nodes and has to show one and hide the other; nothing here chooses
    // between them.
    dr::GameObject& on = Node(gotoAuto.gameObject(), "AutoEnable");
    ImageAt(on, "Icon", "icons/icon_auto_fire", kLeft, {22.f, 0.f}, {58.f, 58.f});
    LocalTextAt(on, "State", kAutoReady, kRight, {-30.f, 0.f}, {150.f, 56.f}, state);
    dr::GameObject& off = Node(gotoAuto.gameObject(), "AutoDisable");
    ImageAt(off, "Icon", "icons/icon_auto_fire_off", kLeft, {22.f, 0.f}, {58.f, 58.f});
    LocalTextAt(off, "State", kAutoNone, kRight, {-30.f, 0.f}, {150.f, 56.f}, state);
    view.autoEnable = &on;
    view.autoDisable = &off;
    gotoAuto.onClick.AddListener([self] {
        if (self) self->OnGotoAutoClick();
    });

    // Settings and shop on the left, the run on the right.
    const TextStyle caption{30.f, kFoam, dr::TextAnchor::MiddleCenter};
    // The caption hangs on the panel, not on the button, and is centred under it by hand: 50 + 130
    // / 2 and 25 + 180 / 2 are both 115. The shop pair below does the same at 285, so move a
    // button and its caption together.
    dr::Button& settings = ButtonAt(panel, "SettingsButton", "ui/btn_round_normal", kBottomLeft,
                                    {50.f, 78.f}, {130.f, 130.f});
    ImageAt(settings.gameObject(), "Icon", "ui/scr_icon_gear", kCenter, {0.f, 0.f}, {76.f, 76.f});
    LocalTextAt(panel, "SettingsLabel", kSettings, kBottomLeft, {25.f, 30.f}, {180.f, 44.f},
                caption);
    settings.onClick.AddListener([self] {
        if (self) self->OnSettingClick();
    });

    dr::Button& shop = ButtonAt(panel, "ShopButton", "ui/btn_round_gold", kBottomLeft,
                                {220.f, 78.f}, {130.f, 130.f});
    ImageAt(shop.gameObject(), "Icon", "icons/icon_coin", kCenter, {0.f, 0.f}, {76.f, 76.f});
    LocalTextAt(panel, "ShopLabel", kShop, kBottomLeft, {195.f, 30.f}, {180.f, 44.f}, caption);
    shop.onClick.AddListener([self] {
        if (self) self->OnShopClick();
    });

    // Its left edge lies at 880 - 50 - 440 = 390, which is 40 to the right of the shop button.
    dr::Button& start = ButtonAt(panel, "StartButton", "ui/btn_pill_normal", kBottomRight,
                                 {-50.f, 50.f}, {440.f, 140.f});
    LocalTextAt(start.gameObject(), "Label", kStart, kCenter, {0.f, 4.f}, {360.f, 100.f},
                TextStyle{62.f, kInk, dr::TextAnchor::MiddleCenter, true});
    start.onClick.AddListener([self] {
        if (self) self->OnStartClick();
    });
    // Gives the view the start button as the one to focus by default.
    view.defaultFocus = &start;
    return root;
}
