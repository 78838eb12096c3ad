/*
 * Fills in a missing clip before the base class handles the click; a Sound already set is kept.
 */
#include "ui/screens/ScreenClickSound.hpp"

#include "audio/SoundManager.hpp"

void ScreenClickSound::OnPointerClick(dr::PointerEventData& e) {
    if (!Sound && SoundManager::HasInstance()) Sound = SoundManager::instance().GetClip(kClip);
    ClickSound::OnPointerClick(e);
}
