/*
 * AttachButtonHints builds the badges once and stores each with the index of the control it names.
 * From then on Update polls the input devices, the stored setting, the key bindings and the
 * language. Refresh redraws every badge in one pass and records the state it drew from, which
 * Update compares against so that unchanged frames cost no redraw.
 */
#include "ui/ButtonHints.hpp"

#include <cstring>

#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tables/LocalManager.hpp"
#include "ui/screens/GameControls.hpp"
#include "ui/screens/ScreenWidgets.hpp"

bool ButtonHints::Shown() {
    // With nothing stored the hints are on; a stored value other than 1 reads as off.
    return dr::Prefs::GetInt(ShownKey, 1) == 1;
}

void ButtonHints::SetShown(bool shown) {
    dr::Prefs::SetInt(ShownKey, shown ? 1 : 0);
}

void ButtonHints::Start() {
    // Before the first press, a connected pad is enough to start with pad names.
    padMode_ = dr::Input::GamepadCount() > 0;
    Refresh();
}

void ButtonHints::Update() {
    bool dirty = !drawn_;
    // The device pressed last decides what the hints name.
    if (dr::KeyBindings::PressedPad() != dr::GamepadButton::Count) {
        // Only a switch of device marks the hints dirty, so repeated presses on the same one
        // redraw nothing. The pad is tested first and wins a frame in which both are pressed.
        dirty |= !padMode_;
        padMode_ = true;
    } else if (dr::Input::anyKeyDown()) {
        dirty |= padMode_;
        padMode_ = false;
    }
    // Once set, the flag stays set, and the pointers are no longer scanned.
    if (!touchUsed_) {
        for (const dr::PointerState& p : dr::Input::Pointers()) {
            if (p.id != dr::kMousePointerId) {
                touchUsed_ = true;
                dirty = true;
            }
        }
    }
    const bool shown = Shown();
    // -1 stands for no language manager, so its later appearance also counts as a change.
    const int language =
        LocalManager::HasInstance() ? static_cast<int>(LocalManager::instance().curLanguage()) : -1;
    dirty |= shown != shown_ || dr::KeyBindings::Version() != version_ || language != language_;
    if (dirty) Refresh();
}

void ButtonHints::Refresh() {
    shown_ = Shown();
    version_ = dr::KeyBindings::Version();
    language_ =
        LocalManager::HasInstance() ? static_cast<int>(LocalManager::instance().curLanguage()) : -1;
    drawn_ = true;
    const bool visible = shown_ && !touchUsed_;
    const auto controls = game_controls::All();
    const auto& bindings = dr::KeyBindings::All();
    for (Hint& h : hints) {
        dr::GameObject* badge = h.badge.Get();
        if (!badge) continue;
        // An index outside the controls gives -1, which hides the badge below before bindings
        // could be indexed with it.
        const int b =
            h.action >= 0 && static_cast<std::size_t>(h.action) < controls.size()
                ? dr::KeyBindings::Find(controls[static_cast<std::size_t>(h.action)].action)
                : -1;
        if (!visible || b < 0) {
            badge->SetActive(false);
            continue;
        }
        const dr::KeyBinding& binding = bindings[static_cast<std::size_t>(b)];
        // A pad action without a button falls back to naming its key.
        const bool pad = padMode_ && binding.pad != dr::GamepadButton::Count;
        if (dr::Text* t = h.text.Get())
            t->text(pad ? game_controls::PadLabel(binding.pad)
                        : game_controls::KeyLabel(binding.key));
        // An earlier pass may have hidden this badge.
        badge->SetActive(true);
    }
}

ButtonHints& AttachButtonHints(dr::GameObject& canvas) {
    using namespace screen_ui;
    auto* hints = canvas.AddComponent<ButtonHints>();
    std::vector<dr::Button*> buttons;
    canvas.GetComponentsInChildren(buttons, true);
    const auto controls = game_controls::All();
    for (dr::Button* button : buttons) {
        dr::GameObject& go = button->gameObject();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& names = controls[i].buttons;
            // Either name slot may be null and is then skipped. Several buttons can share a name,
            // as in the two hand layouts, and each match gets its own badge.
            const bool drives =
                (names[0] && go.name == names[0]) || (names[1] && go.name == names[1]);
            if (!drives) continue;
            // A small plate across the control's lower rim, clear of the counts on its top.
            dr::Image& badge = ImageAt(go, go.name + "Hint", "ui/count_badge", kBottom, {0.f, 0.f},
                                       {190.f, 56.f}, false);
            // With its centre on the rim, the 56-unit plate reaches 28 units above and 28 below
            // the control's bottom edge.
            dr::RectTransform::Of(badge.gameObject()).pivot(kCenter);
            TextStyle style;
            style.size = 30.f;
            style.bold = true;
            style.color = kWhite;
            dr::Text& text =
                TextAt(badge.gameObject(), "Key", kCenter, {0.f, 1.f}, {170.f, 48.f}, style);
            // Refresh uses this index to find the control's action again, so it must follow the
            // order of game_controls::All().
            hints->hints.push_back({&badge.gameObject(), &text, static_cast<int>(i)});
            break;
        }
    }
    return *hints;
}
