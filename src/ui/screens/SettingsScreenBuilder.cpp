/*
 * Lays out the settings page: four picture toggles on top, two volume sliders, two switches, and
 * buttons for the controls page, quitting and closing. The pictures set here are only starting
 * ones; the view receives each changeable image, state text and slider by reference, along with
 * the on and off sprites to swap between. Clicks and slider changes go to the view's handlers,
 * each through a checked reference. Sprites have to be loaded into the view before the controls
 * are built, because the controls take their first picture from it.
 */
#include <functional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/screens/ScreenBuilders.hpp"
#include "ui/screens/ScreenWidgets.hpp"
#include "ui/screens/TextureScrollImage.hpp"
#include "ui/screens/UISettings.hpp"
#include "ui/screens/VolumeSlider.hpp"

using namespace screen_ui;

namespace {

constexpr int kSettings = 1500, kMusic = 1501, kSfx = 1502, kVibration = 1503, kControls = 1504,
              kQuit = 1509, kMusicVolume = 1511, kSfxVolume = 1512, kFullscreen = 1513,
              kHints = 1514, kKeys = 1515;
constexpr float kPanelW = 1200.f;
constexpr float kPanelH = 980.f;
// Rows below the toggles (tops, from the panel's top edge).
constexpr float kMusicRow = -468.f, kSfxRow = -562.f, kSwitchRow = -664.f;
// Left edge of the labels, from the panel's centre line.
constexpr float kLabelLeft = -540.f;

const TextStyle kRowLabel{36.f, kFoam, dr::TextAnchor::MiddleLeft, true};

// One toggle column: the switch image (the button) and its caption.
dr::Button& Toggle(dr::GameObject& panel, const char* name, int caption, int column,
                   const dr::SpritePtr& sprite) {
    // Centres column 0 to 3 in four equal slots of the panel. With a width of 1200 a slot is 300
    // wide and the centres are at -450, -150, 150 and 450 from the middle.
    const float x = kPanelW / 8.f * static_cast<float>(2 * column + 1) - kPanelW / 2.f;
    dr::Button& button =
        ButtonAt(panel, name, "ui/setting_bgm_on", kTop, {x, -184.f}, {150.f, 150.f});
    // ButtonAt needs some sprite path, so the same one is passed for each toggle and replaced here
    // by the toggle's own.
    button.gameObject().GetComponent<dr::Image>()->sprite = sprite;
    LocalTextAt(panel, std::string(name) + "Label", caption, kTop, {x, -338.f}, {270.f, 52.f},
                TextStyle{34.f, kFoam, dr::TextAnchor::MiddleCenter, true});
    return button;
}

// A label at the left of a row, `width` wide.
void RowLabel(dr::GameObject& panel, const std::string& name, int caption, float left, float top,
              float width) {
    // kTop places a node by its horizontal centre, so half the width is added to the left edge:
    // -540 with a width of 330 gives a centre of -375.
    LocalTextAt(panel, name, caption, kTop, {left + width / 2.f, top}, {width, 80.f}, kRowLabel);
}

// "Music volume  [-] ====o---- [+]  70 %": the steps are buttons, so keys and pads reach them.
VolumeSlider& Slider(dr::GameObject& panel, const char* name, int caption, float top) {
    RowLabel(panel, std::string(name) + "Label", caption, kLabelLeft, top, 330.f);
    // Captures by reference are fine here because the lambda is used only while Slider runs; the
    // click listeners further down outlive it and hold their own copy of the reference.
    auto stepButton = [&](const char* suffix, const char* sign, float x) -> dr::Button& {
        dr::Button& b = ButtonAt(panel, std::string(name) + suffix, "ui/btn_round_normal", kTop,
                                 {x, top}, {80.f, 80.f});
        TextAt(b.gameObject(), "Sign", kCenter, {0.f, 3.f}, {70.f, 70.f},
               TextStyle{50.f, kInk, dr::TextAnchor::MiddleCenter, true})
            .text(sign);
        return b;
    };
    // U+2212 is the true minus sign, which matches the plus better than a hyphen. Across the row
    // the parts span -200 to -120 (down), -100 to 270 (track), 310 to 390 (up) and 425 to 545
    // (value).
    dr::Button& down = stepButton("Down", "\u2212", -160.f);
    // Lowered by 12 so that the track, 56 high, shares its middle with the step buttons, 80 high.
    // Aspect is not preserved, so the picture fills the whole 370 by 56.
    dr::Image& track = ImageAt(panel, std::string(name) + "Slider", "ui/shield_bar_back", kTop,
                               {85.f, top - 12.f}, {370.f, 56.f}, false);
    // The track has to receive the pointer, as the VolumeSlider sits on its object; the fill lying
    // over it is taken out of hit testing below.
    track.raycastTarget = true;
    auto* slider = track.gameObject().AddComponent<VolumeSlider>();
    dr::GameObject& fillGo = Node(track.gameObject(), "Fill");
    // An inset of 9 on each side keeps the fill inside the bar's frame, 352 by 38 units.
    dr::RectTransform::Of(fillGo).Stretch({9.f, 9.f}, {-9.f, -9.f});
    dr::Image& fill = AddImage(fillGo, "ui/shield_bar_fill");
    // As a filled image it shows a part of its picture from one side, so the level can change
    // without resizing the node.
    fill.type = dr::Image::Type::Filled;
    fill.fillMethod = dr::FillMethod::Horizontal;
    fill.raycastTarget = false;
    slider->fill = &fill;
    dr::Image& knob =
        ImageAt(track.gameObject(), "Knob", "ui/btn_round_gold", kCenter, {0.f, 0.f}, {64.f, 64.f});
    // With the pivot in its middle, the knob's position is the position of its centre on the
    // track.
    dr::RectTransform::Of(knob.gameObject()).pivot(kCenter);
    slider->knob = &dr::RectTransform::Of(knob.gameObject());
    dr::Button& up = stepButton("Up", "+", 350.f);
    slider->valueText =
        &TextAt(panel, std::string(name) + "Value", kTop, {485.f, top}, {120.f, 80.f},
                TextStyle{36.f, kGold, dr::TextAnchor::MiddleRight, true});
    dr::Ref<VolumeSlider> ref(slider);
    down.onClick.AddListener([ref] {
        if (ref) ref->Step(-1);
    });
    up.onClick.AddListener([ref] {
        if (ref) ref->Step(1);
    });
    return *slider;
}

// "Full screen  (o  )": a label and a switch.
dr::Image& Switch(dr::GameObject& panel, const char* name, int caption, float left,
                  const dr::SpritePtr& sprite, std::function<void()> onClick) {
    RowLabel(panel, std::string(name) + "Label", caption, left, kSwitchRow, 300.f);
    // The switch's centre lies 380 right of the label's edge: from -540 it spans -230 to -90, from
    // 40 it spans 350 to 490. The label, 300 wide, ends 10 before it.
    dr::Button& b = ButtonAt(panel, name, "ui/toggle_off", kTop, {left + 380.f, kSwitchRow - 6.f},
                             {140.f, 70.f});
    // The view gets the image and not the button, since the picture is what changes when the
    // setting does.
    dr::Image* image = b.gameObject().GetComponent<dr::Image>();
    image->sprite = sprite;
    b.onClick.AddListener(std::move(onClick));
    return *image;
}

}  // namespace

dr::GameObject& BuildUISettings(dr::GameObject& canvas) {
    UISettings& view = ViewRoot<UISettings>(canvas, "UISettings");
    dr::GameObject& root = view.gameObject();
    dr::Ref<UISettings> self(&view);
    Backdrop(root, kDim);

    // Must come before the toggles and switches below, which copy these sprites as they are built;
    // loaded later, they would start with an empty picture.
    view.bgmOn = LoadSprite("ui/setting_bgm_on");
    view.bgmOff = LoadSprite("ui/setting_bgm_off");
    view.sfxOn = LoadSprite("ui/setting_sfx_on");
    view.sfxOff = LoadSprite("ui/setting_sfx_off");
    view.leftRightOn = LoadSprite("ui/setting_hand_right");
    view.leftRightOff = LoadSprite("ui/setting_hand_left");
    view.vibOn = LoadSprite("ui/setting_vib_on");
    view.vibOff = LoadSprite("ui/setting_vib_off");

    view.switchOn = LoadSprite("ui/toggle_on");
    view.switchOff = LoadSprite("ui/toggle_off");

    dr::GameObject& panel = Placed(root, "SettingsPanel", kCenter, {0.f, 0.f}, {kPanelW, kPanelH});
    AddImage(panel, "ui/panel").raycastTarget = false;
    LocalTextAt(panel, "Title", kSettings, kTop, {0.f, -16.f}, {760.f, 100.f},
                TextStyle{60.f, kInk, dr::TextAnchor::MiddleCenter, true});

    dr::GameObject& deco = Placed(panel, "HeaderDeco", kTop, {0.f, -128.f}, {1024.f, 48.f});
    auto* decoImage = deco.AddComponent<TextureScrollImage>();
    decoImage->sprite = LoadSprite("ui/header_deco");
    view.headerDeco = decoImage;

    // One row of data per toggle. `image` and `state` point at the view's own fields, which the
    // loop fills in, and `handler` is the view method a click calls.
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
        // Read back from the button so that the state text follows the column worked out in
        // Toggle.
        const float x = dr::RectTransform::Of(button.gameObject()).anchoredPosition().x;
        *e.state = &TextAt(panel, std::string(e.name) + "State", kTop, {x, -390.f}, {270.f, 48.f},
                           TextStyle{30.f, kGold, dr::TextAnchor::MiddleCenter});
        // Copied out of the table because `entries` is gone once this function returns, while the
        // listener stays with the button.
        auto handler = e.handler;
        button.onClick.AddListener([self, handler] {
            // A member pointer needs the plain pointer from Get(), taken only after the reference
            // was found to be set.
            if (self) (self.Get()->*handler)();
        });
    }

    VolumeSlider& music = Slider(panel, "MusicVolume", kMusicVolume, kMusicRow);
    // Both arguments are passed on unchanged, so the view can tell a final value from one still
    // changing.
    music.onValueChanged.AddListener([self](int v, bool final) {
        if (self) self->OnBgmVolume(v, final);
    });
    view.bgmVolume = &music;
    VolumeSlider& effects = Slider(panel, "SfxVolume", kSfxVolume, kSfxRow);
    effects.onValueChanged.AddListener([self](int v, bool final) {
        if (self) self->OnSfxVolume(v, final);
    });
    view.sfxVolume = &effects;
    view.fullscreenBtn =
        &Switch(panel, "FullscreenToggle", kFullscreen, kLabelLeft, view.switchOff, [self] {
            if (self) self->OnTurnFullscreen();
        });
    view.hintsBtn = &Switch(panel, "HintsToggle", kHints, 40.f, view.switchOn, [self] {
        if (self) self->OnTurnHints();
    });

    // This button and the quit button mirror each other about the centre line, spanning -470 to
    // -30 and 30 to 470.
    dr::Button& keys = ButtonAt(panel, "ControlsButton", "ui/btn_pill_normal", kBottom,
                                {-250.f, 44.f}, {440.f, 130.f});
    // Uses the string id that also titles the controls page (1515), so the button and the page it
    // opens read the same.
    LocalTextAt(keys.gameObject(), "Label", kKeys, kCenter, {0.f, 4.f}, {380.f, 90.f},
                TextStyle{40.f, kInk, dr::TextAnchor::MiddleCenter, true});
    keys.onClick.AddListener([self] {
        if (self) self->OnControlsClick();
    });

    // The positive offset from the top right corner makes the button stick out of the panel by 24
    // on both sides.
    dr::Button& close =
        ButtonAt(panel, "SettingsCloseButton", "ui/close", kTopRight, {24.f, 24.f}, {110.f, 110.f});
    close.onClick.AddListener([self] {
        if (self) self->OnCloseClick();
    });
    // The focus that ShowView sets goes to closing and not to quitting, so a confirm press on it
    // only leaves the page.
    view.defaultFocus = &close;

    dr::Button& quit =
        ButtonAt(panel, "QuitButton", "ui/btn_pill_teal", kBottom, {250.f, 44.f}, {440.f, 130.f});
    LocalTextAt(quit.gameObject(), "Label", kQuit, kCenter, {0.f, 4.f}, {360.f, 90.f},
                TextStyle{50.f, kWhite, dr::TextAnchor::MiddleCenter, true});
    quit.onClick.AddListener([self] {
        if (self) self->OnQuitClick();
    });
    return root;
}
