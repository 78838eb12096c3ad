#pragma once
// The on-screen controls of the run (climb, gun, rocket, shield, pause) name the key or pad
// button that drives them, for players at a keyboard or a pad: keys until a pad button is
// pressed, pad buttons until a key is. Once a touch screen has been used they hide, as they
// do when the player switches them off in the settings.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

class ButtonHints final : public dr::Behaviour {
  public:
    static constexpr std::string_view ShownKey = "button_hints_key";

    // The player's choice in the settings, stored.
    static bool Shown();
    static void SetShown(bool shown);

    struct Hint {
        dr::Ref<dr::GameObject> badge;
        dr::Ref<dr::Text> text;
        int action = 0;  // index into game_controls::All()
    };
    std::vector<Hint> hints;

    void Start() override;
    void Update() override;

  private:
    void Refresh();

    bool padMode_ = false;
    bool touchUsed_ = false;
    bool shown_ = true;
    bool drawn_ = false;
    std::uint32_t version_ = 0;
    int language_ = -1;
};

// Puts a hint badge under every control of the run found below `canvas` and one ButtonHints
// on the canvas to keep them current.
ButtonHints& AttachButtonHints(dr::GameObject& canvas);
