#pragma once
// Plays its clip through the sound manager when the UI element it sits on is clicked.
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/ui/EventData.hpp"

class ClickSound : public dr::Behaviour, public dr::IPointerClickHandler {
  public:
    dr::AudioClipPtr Sound;

    void OnPointerClick(dr::PointerEventData& e) override;
    void PlaySound();
};
