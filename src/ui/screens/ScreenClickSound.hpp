#pragma once
// The click sound of the menu buttons: the sound manager's "click" clip, looked up at the first
// click because the screens are built before the clips are loaded.
#include "audio/ClickSound.hpp"

class ScreenClickSound : public ClickSound {
  public:
    static constexpr const char* kClip = "click";
    void OnPointerClick(dr::PointerEventData& e) override;
};
