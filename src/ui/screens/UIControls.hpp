#pragma once
// The page of keys and pad buttons, opened from the settings: one row per action of the run
// with its key and its pad button. Picking a box waits for the new key (or button); one that
// another action uses, or that the menus keep, is refused with a message saying why, and Escape
// (or pad B) leaves the box as it was. Every change is stored at once; a button puts back the
// defaults.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UIView.hpp"

class UIControls : public UIView {
  public:
    struct Row {
        dr::Ref<dr::Button> keyCell, padCell;
        dr::Ref<dr::Text> keyText, padText;
    };
    std::vector<Row> rows;  // in the order of game_controls::All()
    dr::Ref<dr::Text> message;

    // Waits for a new key (pad = false) or pad button for the action's row.
    void OnCellClick(int action, bool pad);
    void OnResetClick();
    void OnCloseClick();

    bool capturing() const { return m_action >= 0; }

    void ShowView(bool isNew) override;
    void HideView(bool isUpTransparent) override;
    // Escape and pad B answer the waiting box, not the page.
    bool OnBack() override;
    void Update() override;

  private:
    void Refresh();
    void Say(const std::string& text);
    void EndCapture();
    void Apply(bool pad, int key, dr::GamepadButton button);

    int m_action = -1;
    bool m_pad = false;
    // Frames of the press that opened the wait and of the one that ended it: that press is
    // not the new key, and that back key does not close the page.
    std::uint64_t m_startFrame = 0;
    int m_openingKey = 0;
    dr::GamepadButton m_openingPad = dr::GamepadButton::Count;
    std::uint64_t m_endFrame = 0;
};
