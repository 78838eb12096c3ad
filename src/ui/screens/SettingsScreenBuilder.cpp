#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/screens/ScreenBuilders.hpp"
#include "ui/screens/ScreenWidgets.hpp"
#include "ui/screens/TextureScrollImage.hpp"
#include "ui/screens/UISettings.hpp"

using namespace screen_ui;

namespace {

constexpr int kSettings = 1500, kMusic = 1501, kSfx = 1502, kVibration = 1503, kControls = 1504,
              kQuit = 1509;
constexpr float kPanelW = 1100.f;

// One toggle column: the switch image (the button) and its caption.
dr::Button& Toggle(dr::GameObject& panel, const char* name, int caption, int column,
                   const dr::SpritePtr& sprite) {
    const float x = kPanelW / 8.f * static_cast<float>(2 * column + 1) - kPanelW / 2.f;
    dr::Button& button =
        ButtonAt(panel, name, "ui/setting_bgm_on", kTop, {x, -190.f}, {170.f, 170.f});
    button.gameObject().GetComponent<dr::Image>()->sprite = sprite;
    LocalTextAt(panel, std::string(name) + "Label", caption, kTop, {x, -380.f}, {250.f, 56.f},
                TextStyle{34.f, kFoam, dr::TextAnchor::MiddleCenter, true});
    return button;
}

}  // namespace

dr::GameObject& BuildUISettings(dr::GameObject& canvas) {
    UISettings& view = ViewRoot<UISettings>(canvas, "UISettings");
    dr::GameObject& root = view.gameObject();
    dr::Ref<UISettings> self(&view);
    Backdrop(root, kDim);

    view.bgmOn = LoadSprite("ui/setting_bgm_on");
    view.bgmOff = LoadSprite("ui/setting_bgm_off");
    view.sfxOn = LoadSprite("ui/setting_sfx_on");
    view.sfxOff = LoadSprite("ui/setting_sfx_off");
    view.leftRightOn = LoadSprite("ui/setting_hand_right");
    view.leftRightOff = LoadSprite("ui/setting_hand_left");
    view.vibOn = LoadSprite("ui/setting_vib_on");
    view.vibOff = LoadSprite("ui/setting_vib_off");

    dr::GameObject& panel = Placed(root, "SettingsPanel", kCenter, {0.f, 0.f}, {kPanelW, 780.f});
    AddImage(panel, "ui/panel").raycastTarget = false;
    LocalTextAt(panel, "Title", kSettings, kTop, {0.f, -16.f}, {760.f, 100.f},
                TextStyle{60.f, kInk, dr::TextAnchor::MiddleCenter, true});

    dr::GameObject& deco = Placed(panel, "HeaderDeco", kTop, {0.f, -128.f}, {1024.f, 48.f});
    auto* decoImage = deco.AddComponent<TextureScrollImage>();
    decoImage->sprite = LoadSprite("ui/header_deco");
    view.headerDeco = decoImage;

    struct Entry {
        const char* name;
        int caption;
        dr::SpritePtr sprite;
        dr::Ref<dr::Image>* image;
        dr::Ref<dr::Text>* state;
        void (UISettings::*handler)();
    };
    const Entry entries[] = {
        {"BgmToggle", kMusic, view.bgmOn, &view.bgmBtn, &view.bgmState, &UISettings::OnTurnBgm},
        {"SfxToggle", kSfx, view.sfxOn, &view.sfxBtn, &view.sfxState, &UISettings::OnTurnSfx},
        {"HandToggle", kControls, view.leftRightOn, &view.leftRightBtn, &view.leftRightState,
         &UISettings::OnTurnLeftRight},
        {"VibrationToggle", kVibration, view.vibOn, &view.vibBtn, &view.vibState,
         &UISettings::OnTurnVibration},
    };
    int column = 0;
    for (const Entry& e : entries) {
        dr::Button& button = Toggle(panel, e.name, e.caption, column++, e.sprite);
        *e.image = button.gameObject().GetComponent<dr::Image>();
        const float x = dr::RectTransform::Of(button.gameObject()).anchoredPosition().x;
        *e.state = &TextAt(panel, std::string(e.name) + "State", kTop, {x, -436.f}, {250.f, 48.f},
                           TextStyle{30.f, kGold, dr::TextAnchor::MiddleCenter});
        auto handler = e.handler;
        button.onClick.AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
    }

    dr::Button& close =
        ButtonAt(panel, "SettingsCloseButton", "ui/close", kTopRight, {24.f, 24.f}, {110.f, 110.f});
    close.onClick.AddListener([self] {
        if (self) self->OnCloseClick();
    });
    view.defaultFocus = &close;

    dr::Button& quit =
        ButtonAt(panel, "QuitButton", "ui/btn_pill_teal", kBottom, {0.f, 56.f}, {440.f, 140.f});
    LocalTextAt(quit.gameObject(), "Label", kQuit, kCenter, {0.f, 4.f}, {360.f, 96.f},
                TextStyle{52.f, kWhite, dr::TextAnchor::MiddleCenter, true});
    quit.onClick.AddListener([self] {
        if (self) self->OnQuitClick();
    });
    return root;
}
