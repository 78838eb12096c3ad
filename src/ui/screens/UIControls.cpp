/*
 * Lets the player rebind keys and pad buttons. A click on a cell opens a wait by storing its row
 * in m_action, Update then polls for a press each frame, and Apply hands that press to the
 * bindings, stores the result and reports the outcome. An m_action of -1 means that nothing is
 * waiting, and much of the class turns on that test. Row numbers follow game_controls::All(),
 * whose order may differ from that of the bindings, so the two are matched by action name.
 */
#include "ui/screens/UIControls.hpp"

#include "platform/core/Time.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/ui/EventSystem.hpp"
#include "tables/UtilLocal.hpp"
#include "ui/UIManager.hpp"
#include "ui/screens/GameControls.hpp"
#include "ui/screens/ScreenAccess.hpp"

namespace {

constexpr int kPrompt = 1529, kAskKey = 1522, kAskPad = 1523, kBound = 1526, kTaken = 1524,
              kReserved = 1525, kUnchanged = 1527, kRestored = 1528, kNotSaved = 1530;
constexpr const char* kWaiting = "...";

// The row of an action of the bindings (the bindings may hold actions in another order).
int RowOf(const std::string& action) {
    const auto all = game_controls::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (action == all[i].action) return static_cast<int>(i);
    }
    return -1;
}

// Accepts an index out of range, such as the -1 RowOf gives for an unknown action, and answers
// with an empty name.
std::string ActionName(int action) {
    const auto all = game_controls::All();
    if (action < 0 || static_cast<std::size_t>(action) >= all.size()) return {};
    return UtilLocal::Get(all[static_cast<std::size_t>(action)].nameId);
}

void Focus(dr::Button* cell) {
    if (!cell) return;
    dr::EventSystem& events = dr::EventSystem::Get();
    // Passes the current visibility back in, so moving the focus does not itself change whether it
    // is shown.
    events.SetSelected(cell, events.focusVisible());
}

}  // namespace

void UIControls::ShowView(bool isNew) {
    UIView::ShowView(isNew);
    // The message, the focus and a wait in progress are reset for a new showing and left alone
    // otherwise.
    if (!isNew) return;
    m_action = -1;
    Refresh();
    Say(UtilLocal::Get(kPrompt));
    if (!rows.empty()) Focus(rows.front().keyCell.Get());
}

void UIControls::HideView(bool isUpTransparent) {
    if (!isUpTransparent) m_action = -1;
    UIView::HideView(isUpTransparent);
}

bool UIControls::OnBack() {
    // Holds in either order within a frame: if this runs before Update the wait is still open, and
    // if it runs after, the end frame equals the current one.
    return !capturing() && m_endFrame != dr::Time::frameCount();
}

void UIControls::Say(const std::string& text) {
    if (dr::Text* t = message.Get()) t->text(text);
}

void UIControls::Refresh() {
    const auto& bindings = dr::KeyBindings::All();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int b = dr::KeyBindings::Find(game_controls::All()[i].action);
        // An action the bindings do not know keeps the text its row already has.
        if (b < 0) continue;
        const dr::KeyBinding& binding = bindings[static_cast<std::size_t>(b)];
        const bool waiting = static_cast<int>(i) == m_action;
        if (dr::Text* t = rows[i].keyText.Get())
            t->text(waiting && !m_pad ? kWaiting : game_controls::KeyLabel(binding.key));
        if (dr::Text* t = rows[i].padText.Get())
            t->text(waiting && m_pad ? kWaiting : game_controls::PadLabel(binding.pad));
    }
}

void UIControls::OnCellClick(int action, bool pad) {
    if (action < 0 || static_cast<std::size_t>(action) >= rows.size()) return;
    // Enter or pad A on the waiting box itself is a key like any other, read below.
    if (m_action == action && m_pad == pad) return;
    // Clicking another cell during a wait simply moves the wait there; Refresh then restores the
    // label of the first one.
    m_action = action;
    m_pad = pad;
    // The click may come from Enter or pad A before this frame's count moves on; that press
    // must not come back as the answer.
    m_startFrame = dr::Time::frameCount() + 1;
    m_openingKey = dr::KeyBindings::PressedKey();
    m_openingPad = dr::KeyBindings::PressedPad();
    Refresh();
    Say(UtilLocal::Get(pad ? kAskPad : kAskKey, ActionName(action)));
}

void UIControls::EndCapture() {
    // Row and column are read before m_action is cleared, because the focus goes back to that cell
    // at the end.
    Row* row = m_action >= 0 ? &rows[static_cast<std::size_t>(m_action)] : nullptr;
    const bool pad = m_pad;
    m_action = -1;
    m_endFrame = dr::Time::frameCount();
    Refresh();
    // The arrows that moved the focus while waiting were meant for the box.
    if (row) Focus(pad ? row->padCell.Get() : row->keyCell.Get());
}

void UIControls::Apply(bool pad, int key, dr::GamepadButton button) {
    // Needs an open wait, since m_action is used as an index. The copy is kept for the messages,
    // as EndCapture sets the field to -1.
    const int action = m_action;
    const int binding =
        dr::KeyBindings::Find(game_controls::All()[static_cast<std::size_t>(action)].action);
    const auto result =
        pad ? dr::KeyBindings::SetPad(binding, button) : dr::KeyBindings::SetKey(binding, key);
    const std::string label = pad ? game_controls::PadLabel(button) : game_controls::KeyLabel(key);
    EndCapture();
    using Outcome = dr::KeyBindings::Outcome;
    switch (result.outcome) {
        case Outcome::Bound:
            // If storing fails, the new binding is not undone here; the message only tells the
            // player that it was not saved.
            if (!game_controls::Store()) {
                Say(UtilLocal::Get(kNotSaved));
                return;
            }
            Say(UtilLocal::Get(kBound, ActionName(action), label));
            return;
        case Outcome::Taken: {
            // The holder is an index into the bindings, so it goes through RowOf to reach the row
            // and its display name.
            const auto& holder = dr::KeyBindings::All()[static_cast<std::size_t>(result.holder)];
            Say(UtilLocal::Get(kTaken, label, ActionName(RowOf(holder.action))));
            return;
        }
        case Outcome::Reserved:
            Say(UtilLocal::Get(kReserved, label));
            return;
        case Outcome::Unchanged:
        case Outcome::Invalid:
            Say(UtilLocal::Get(kUnchanged));
            return;
    }
}

void UIControls::Update() {
    if (!capturing()) return;
    int key = dr::KeyBindings::PressedKey();
    dr::GamepadButton button = dr::KeyBindings::PressedPad();
    // A click in frame 100 sets the start frame to 101, so its own press is ignored in frames 100
    // and 101. A different key is accepted even then.
    if (dr::Time::frameCount() <= m_startFrame) {
        if (key == m_openingKey) key = 0;
        if (button == m_openingPad) button = dr::GamepadButton::Count;
    }
    // Escape, or pad B and Back, leave the box as it was.
    static const int escape = dr::KeyNames::ToScancode("Escape");
    if (key == escape || button == dr::GamepadButton::B || button == dr::GamepadButton::Back) {
        EndCapture();
        Say(UtilLocal::Get(kUnchanged));
        return;
    }
    // A press on the other device is ignored: while a key is awaited, pad A changes nothing and
    // the wait goes on.
    if (!m_pad && key != 0)
        Apply(false, key, dr::GamepadButton::Count);
    else if (m_pad && button != dr::GamepadButton::Count)
        Apply(true, 0, button);
}

void UIControls::OnResetClick() {
    // Drops an open wait without EndCapture, so the focus is not moved back to the cell.
    m_action = -1;
    dr::KeyBindings::ResetToDefaults();
    Refresh();
    Say(UtilLocal::Get(game_controls::Store() ? kRestored : kNotSaved));
}

void UIControls::OnCloseClick() {
    m_action = -1;
    if (UIManager* views = screen_ui::FindViewStack()) views->RemoveView(this);
}
