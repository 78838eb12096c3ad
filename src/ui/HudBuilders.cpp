#include "ui/HudBuilders.hpp"

#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/BuildScope.hpp"
#include "ui/SubmarineSideColumn.hpp"
#include "ui/TopBarLayout.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UIInputEvents.hpp"
#include "ui/UITop.hpp"
#include "ui/screens/ScreenWidgets.hpp"

namespace {

using namespace screen_ui;

constexpr float kMargin = 48.f;
constexpr float kHoldSize = 250.f;
constexpr float kSmallSize = 200.f;
// The column beside the submarine is a little smaller, so that at 16:9 it fits between the
// screen's edge and the submarine.
constexpr float kColumnHold = 224.f;
constexpr float kColumnSmall = 184.f;

// A plain control: image and button, no press sound (held controls are pressed many times a
// second and the submarine plays its own sounds).
dr::Button& ControlAt(dr::GameObject& parent, std::string name, std::string_view sprite,
                      glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    dr::GameObject& go = Placed(parent, std::move(name), anchor, offset, size);
    dr::Image& image = AddImage(go, sprite, true);
    auto* button = go.AddComponent<dr::Button>();
    button->targetGraphic = &image;
    return *button;
}

// An ammunition count on a small rounded badge astride the top rim of a control.
dr::Text& CountBadge(dr::Button& control, std::string name) {
    dr::Image& badge = ImageAt(control.gameObject(), name + "Badge", "ui/count_badge", kTop,
                               {0.f, 0.f}, {132.f, 60.f}, false);
    dr::RectTransform::Of(badge.gameObject()).pivot(kCenter);
    TextStyle style;
    style.size = 34.f;
    style.bold = true;
    style.color = kGold;
    dr::Text& text =
        TextAt(badge.gameObject(), std::move(name), kCenter, {0.f, 1.f}, {112.f, 52.f}, style);
    text.text("0");
    return text;
}

struct HandLayout {
    dr::GameObject* root = nullptr;
    dr::Text* bullet = nullptr;
    dr::Text* rocket = nullptr;
    dr::GameObject* shield = nullptr;
};

// One layout. The controls of the free hand sit in the far corner; those on the submarine's side
// (the left) stand in a column that keeps out of the submarine's band. `side` is +1 when the
// weapons are on the right.
HandLayout BuildHand(UIGamePlay& view, const char* name, float side) {
    HandLayout layout;
    dr::GameObject& root = Node(view.gameObject(), name);
    layout.root = &root;
    auto* column = root.AddComponent<SubmarineSideColumn>();
    const bool weaponsRight = side > 0.f;
    auto inColumn = [column](dr::Button& control, float size) {
        column->controls.push_back({&dr::RectTransform::Of(control.gameObject()), size});
    };

    dr::Button& climb = ControlAt(root, "ClimbButton", "ui/ctrl_climb", kBottomRight,
                                  {-kMargin, kMargin}, {kHoldSize, kHoldSize});
    climb.onPointerDown.AddListener([&view] { view.MoveUp(); });
    climb.onPointerUp.AddListener([&view] { view.MoveUpOff(); });

    dr::Button& gun = ControlAt(root, "GunButton", "ui/ctrl_gun", kBottomRight, {-kMargin, kMargin},
                                {kHoldSize, kHoldSize});
    gun.onPointerDown.AddListener([&view] { view.FireGun(); });
    gun.onPointerUp.AddListener([&view] { view.FireGunOff(); });
    layout.bullet = &CountBadge(gun, "BulletCount");

    dr::Button& rocket =
        ControlAt(root, "RocketButton", "ui/ctrl_rocket", kBottomRight,
                  {-(kMargin + kHoldSize + 40.f), kMargin}, {kSmallSize, kSmallSize});
    rocket.onClick.AddListener([&view] { view.FireRocket(); });
    layout.rocket = &CountBadge(rocket, "RocketCount");

    dr::Button& shield =
        ControlAt(root, "ShieldButton", "ui/ctrl_shield", kBottomRight,
                  {-(kMargin + 25.f), kMargin + kHoldSize + 40.f}, {kSmallSize, kSmallSize});
    shield.onClick.AddListener([&view] { view.UseShield(); });
    layout.shield = &shield.gameObject();
    shield.gameObject().SetActive(false);

    if (weaponsRight) {
        inColumn(climb, kColumnHold);
    } else {
        inColumn(gun, kColumnHold);
        inColumn(rocket, kColumnSmall);
        inColumn(shield, kColumnSmall);
    }
    return layout;
}

// Places an element with its own pivot (Placed puts the pivot on the anchor).
void Pivot(dr::GameObject& go, glm::vec2 pivot) {
    dr::RectTransform::Of(go).pivot(pivot);
}

}  // namespace

UIGamePlay& BuildUIGamePlay(dr::GameObject& canvas) {
    const ui::BuildScope scope;
    UIGamePlay& view = ViewRoot<UIGamePlay>(canvas, "UIGamePlay");
    view.renderOption(ViewRenderOption::Transparent);
    // Beneath the controls: a touch area that notes presses and drags over named zones.
    dr::GameObject& touch = Node(view.gameObject(), "TouchArea");
    touch.AddComponent<dr::Image>()->color = dr::Color::Clear();
    touch.AddComponent<UIInputEvents>();
    const HandLayout right = BuildHand(view, "RightHandUI", 1.f);
    const HandLayout left = BuildHand(view, "LeftHandUI", -1.f);
    view.rightHandUis.emplace_back(right.root);
    view.leftHandUis.emplace_back(left.root);
    view.bullet = right.bullet;
    view.rocket = right.rocket;
    view.leftBullet = left.bullet;
    view.leftRocket = left.rocket;
    view.rightShield = right.shield;
    view.leftShield = left.shield;
    left.root->SetActive(false);
    return view;
}

UITop& BuildUITop(dr::GameObject& canvas) {
    const ui::BuildScope scope;
    dr::GameObject& bar = Node(canvas, "UITop");
    dr::RectTransform& barRect = dr::RectTransform::Of(bar);
    barRect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    barRect.pivot({0.5f, 1.f});
    barRect.anchoredPosition({0.f, 0.f});
    barRect.sizeDelta({0.f, 300.f});
    bar.AddComponent<dr::CanvasGroup>();
    UITop& top = *bar.AddComponent<UITop>();

    // Corner buttons: only one shows at a time (pause in a run, back in the shop).
    dr::Button& pause =
        ButtonAt(bar, "PauseButton", "ui/ctrl_pause", kTopLeft, {kMargin, -24.f}, {130.f, 130.f});
    pause.onClick.AddListener([&top] { top.OnPauseClick(); });
    dr::Button& back =
        ButtonAt(bar, "BackButton", "ui/ctrl_back", kTopLeft, {kMargin, -24.f}, {130.f, 130.f});
    back.onClick.AddListener([&top] { top.OnBackClick(); });
    back.gameObject().SetActive(false);
    top.pauseButton = &pause;
    top.backButton = &back;

    dr::Image& plate =
        ImageAt(bar, "TopBarPlate", "ui/topbar_back", kTop, {0.f, 0.f}, {1000.f, 130.f}, false);
    dr::GameObject& plateGo = plate.gameObject();

    dr::Image& gauge =
        ImageAt(plateGo, "DepthGauge", "ui/depth_gauge", kLeft, {24.f, 0.f}, {112.f, 112.f});
    dr::Image& arrow = ImageAt(gauge.gameObject(), "DepthArrow", "ui/depth_arrow", kCenter,
                               {0.f, 0.f}, {52.f, 18.f});
    // The needle turns about its root (6, 12 of 70 x 24), which sits on the dial's centre.
    Pivot(arrow.gameObject(), {6.f / 70.f, 0.5f});
    top.waterDepthArrow = &dr::RectTransform::Of(arrow.gameObject());

    ImageAt(plateGo, "DistanceIcon", "icons/icon_distance", kLeft, {150.f, 0.f}, {70.f, 70.f});
    TextStyle big;
    big.size = 56.f;
    big.bold = true;
    big.alignment = dr::TextAnchor::MiddleLeft;
    dr::Text& distance = TextAt(plateGo, "Distance", kLeft, {230.f, 0.f}, {250.f, 80.f}, big);
    distance.text("0");
    top.distance = &distance;
    dr::Text& score = TextAt(plateGo, "Score", kLeft, {230.f, -40.f}, {250.f, 40.f}, big);
    top.score = &score;

    // The bar takes what the plate has right of the distance (470 on the full plate).
    dr::Image& barBack = ImageAt(plateGo, "ShieldBarBack", "ui/shield_bar_back", kRight,
                                 {-30.f, 0.f}, {470.f, 56.f}, false);
    dr::RectTransform& shieldBar = dr::RectTransform::Of(barBack.gameObject());
    shieldBar.SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
    shieldBar.pivot(kCenter);
    shieldBar.sizeDelta({-530.f, 56.f});
    shieldBar.anchoredPosition({235.f, 0.f});
    dr::GameObject& fillGo = Node(barBack.gameObject(), "ShieldBarFill");
    dr::RectTransform::Of(fillGo).Stretch({9.f, 9.f}, {-9.f, -9.f});
    dr::Image& fill = AddImage(fillGo, "ui/shield_bar_fill");
    fill.type = dr::Image::Type::Filled;
    fill.fillMethod = dr::FillMethod::Horizontal;
    fill.raycastTarget = false;
    top.shieldEnergyBar = &fill;
    dr::GameObject& shineGo = Node(barBack.gameObject(), "ShieldBarShine");
    top.fullCannTouchShinyEffect = shineGo.AddComponent<UIShineEffect>();

    // The top bar's shield button sits beside the plate; its "full" hint points down at it.
    dr::Button& shield =
        ButtonAt(bar, "TopShieldButton", "ui/ctrl_shield", kTop, {590.f, -100.f}, {140.f, 140.f});
    shield.onClick.AddListener([&top] { top.OnShieldClick(); });
    top.ShieldBut = &shield;
    // The tag's tip (its bottom centre) rests on the button's top edge.
    dr::Image& hint =
        ImageAt(bar, "ShieldFullHint", "ui/shield_full_hint", kTop, {590.f, -98.f}, {150.f, 63.f});
    Pivot(hint.gameObject(), {0.5f, 0.f});
    top.fullCanTouch = &hint.gameObject();
    top.fullCanTochTweenAnim = hint.gameObject().AddComponent<TweenAnimation>();
    hint.gameObject().SetActive(false);

    auto* layout = bar.AddComponent<TopBarLayout>();
    layout->cornerButtons = {&dr::RectTransform::Of(pause.gameObject()),
                             &dr::RectTransform::Of(back.gameObject())};
    layout->plate = &dr::RectTransform::Of(plateGo);
    layout->shieldButton = &dr::RectTransform::Of(shield.gameObject());
    layout->hint = &dr::RectTransform::Of(hint.gameObject());
    layout->inRun = &pause.gameObject();
    return top;
}

UIGamePause& BuildUIGamePause(dr::GameObject& canvas) {
    const ui::BuildScope scope;
    UIGamePause& view = ViewRoot<UIGamePause>(canvas, "UIGamePause");
    view.renderOption(ViewRenderOption::Transparent);
    view.isPopup(true);
    dr::GameObject& root = view.gameObject();
    // The dim backdrop also keeps taps off the controls below.
    Backdrop(root, kDim);
    dr::Image& panel =
        ImageAt(root, "PausePanel", "ui/panel", kCenter, {0.f, 0.f}, {1000.f, 720.f}, false);
    dr::GameObject& panelGo = panel.gameObject();
    TextStyle header;
    header.size = 64.f;
    header.bold = true;
    header.color = kInk;
    LocalTextAt(panelGo, "PauseTitle", 1203, kTop, {0.f, -8.f}, {800.f, 95.f}, header);

    TextStyle label;
    label.size = 48.f;
    label.bold = true;
    label.color = kInk;
    struct Entry {
        const char* name;
        const char* sprite;
        int textId;
        float y;
    };
    // Spread evenly over the panel's inner frame, below its 110-unit header band.
    const Entry entries[] = {{"ResumeButton", "ui/btn_pill_normal", 1204, 118.f},
                             {"PauseRestartButton", "ui/btn_pill_teal", 1205, -52.f},
                             {"ExitButton", "ui/btn_pill_teal", 1206, -222.f}};
    dr::Button* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Entry& e = entries[i];
        dr::Button& b = ButtonAt(panelGo, e.name, e.sprite, kCenter, {0.f, e.y}, {440.f, 140.f});
        LocalTextAt(b.gameObject(), std::string(e.name) + "Label", e.textId, kCenter, {0.f, 4.f},
                    {380.f, 100.f}, label);
        buttons[i] = &b;
    }
    buttons[0]->onClick.AddListener([&view] { view.OnPlayClick(); });
    buttons[1]->onClick.AddListener([&view] { view.OnRestartClick(); });
    buttons[2]->onClick.AddListener([&view] { view.OnExitClick(); });
    return view;
}
