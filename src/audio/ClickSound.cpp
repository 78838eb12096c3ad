/*
 * Clicks and direct calls share PlaySound, which does nothing without a clip.
 */
#include "audio/ClickSound.hpp"

#include "audio/SoundManager.hpp"

void ClickSound::OnPointerClick(dr::PointerEventData& /*e*/) {
    PlaySound();
}

void ClickSound::PlaySound() {
    if (!Sound) return;
    SoundManager::instance().PlayOneShot(Sound);
}
