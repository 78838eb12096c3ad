/*
 * Lays out the page on which the player changes keys and pad buttons, one row for each entry of
 * game_controls::All(). The builder only creates the nodes, hands the view references to the parts
 * it has to update, and ties clicks to the view's handlers. A row's place in the table, in
 * view.rows and in the click handlers is the same index, so the three must stay in step.
 */
#include <cctype>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/screens/GameControls.hpp"
#include "ui/screens/ScreenBuilders.hpp"
#include "ui/screens/ScreenWidgets.hpp"
#include "ui/screens/UIControls.hpp"

using namespace screen_ui;

namespace {

constexpr int kTitle = 1515, kKeyboard = 1519, kGamepad = 1520, kReset = 1521;
constexpr float kPanelW = 1200.f;
constexpr float kPanelH = 980.f;
// Top edges measured down from the panel's top. A step of 98 with cells 88 high leaves a gap of
// 10: rows start at -206, -304, -402 and so on.
constexpr float kFirstRow = -206.f, kRowStep = 98.f;
// Centres of the two cell columns from the panel's centre line: the key cells span -80 to 200 and
// the pad cells 240 to 520.
constexpr float kKeyX = 60.f, kPadX = 380.f;
constexpr glm::vec2 kCell{280.f, 88.f};

// "climb" -> "Climb", for the boxes' object names ("ClimbKey", "ClimbPad").
std::string Capitalised(const char* action) {
    std::string s(action);
    // The cast to unsigned char is needed because toupper is undefined for a negative char.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

dr::Button& Cell(dr::GameObject& panel, const std::string& name, float x, float top,
                 dr::Ref<dr::Text>* text) {
    // The label is created without text; its reference goes back through the out parameter so that
    // the view can fill it in.
    dr::Button& b = ButtonAt(panel, name, "ui/btn_pill_normal", kTop, {x, top}, kCell);
    *text = &TextAt(b.gameObject(), "Label", kCenter, {0.f, 3.f}, {240.f, 70.f},
                    TextStyle{36.f, kInk, dr::TextAnchor::MiddleCenter, true});
    return b;
}

}  // namespace

dr::GameObject& BuildUIControls(dr::GameObject& canvas) {
    UIControls& view = ViewRoot<UIControls>(canvas, "UIControls");
    dr::GameObject& root = view.gameObject();
    dr::Ref<UIControls> self(&view);
    view.isPopup(true);
    Backdrop(root, kDim);

    dr::GameObject& panel = Placed(root, "ControlsPanel", kCenter, {0.f, 0.f}, {kPanelW, kPanelH});
    AddImage(panel, "ui/panel").raycastTarget = false;
    LocalTextAt(panel, "Title", kTitle, kTop, {0.f, -16.f}, {860.f, 100.f},
                TextStyle{60.f, kInk, dr::TextAnchor::MiddleCenter, true});

    const TextStyle heading{34.f, kGold, dr::TextAnchor::MiddleCenter, true};
    LocalTextAt(panel, "KeyboardHeading", kKeyboard, kTop, {kKeyX, -140.f}, {kCell.x, 56.f},
                heading);
    LocalTextAt(panel, "GamepadHeading", kGamepad, kTop, {kPadX, -140.f}, {kCell.x, 56.f}, heading);

    const TextStyle actionStyle{40.f, kFoam, dr::TextAnchor::MiddleLeft, true};
    int index = 0;
    for (const GameControl& c : game_controls::All()) {
        const float top = kFirstRow - kRowStep * static_cast<float>(index);
        const std::string name = Capitalised(c.action);
        LocalTextAt(panel, name + "Name", c.nameId, kTop, {-340.f, top}, {400.f, kCell.y},
                    actionStyle);
        UIControls::Row row;
        dr::Button& key = Cell(panel, name + "Key", kKeyX, top, &row.keyText);
        dr::Button& pad = Cell(panel, name + "Pad", kPadX, top, &row.padText);
        row.keyCell = &key;
        row.padCell = &pad;
        // The index is captured by value, since the loop changes it afterwards; the flag tells a
        // pad cell (true) from a key cell (false).
        key.onClick.AddListener([self, index] {
            if (self) self->OnCellClick(index, false);
        });
        pad.onClick.AddListener([self, index] {
            if (self) self->OnCellClick(index, true);
        });
        view.rows.push_back(row);
        ++index;
    }

    // Follows the last row, so it moves with the table's length. Five actions give -206 - 490 - 6
    // = -702 and a message ending at -782, just above the reset button's top at -806; a sixth row
    // would make them overlap.
    const float messageTop = kFirstRow - kRowStep * static_cast<float>(index) - 6.f;
    view.message = &TextAt(panel, "ControlsMessage", kTop, {0.f, messageTop}, {1080.f, 80.f},
                           TextStyle{34.f, kGold, dr::TextAnchor::MiddleCenter, true});

    dr::Button& reset = ButtonAt(panel, "ControlsResetButton", "ui/btn_pill_teal", kBottom,
                                 {0.f, 44.f}, {520.f, 130.f});
    LocalTextAt(reset.gameObject(), "Label", kReset, kCenter, {0.f, 4.f}, {460.f, 90.f},
                TextStyle{40.f, kWhite, dr::TextAnchor::MiddleCenter, true});
    reset.onClick.AddListener([self] {
        if (self) self->OnResetClick();
    });

    dr::Button& close =
        ButtonAt(panel, "ControlsCloseButton", "ui/close", kTopRight, {24.f, 24.f}, {110.f, 110.f});
    close.onClick.AddListener([self] {
        if (self) self->OnCloseClick();
    });
    return root;
}
