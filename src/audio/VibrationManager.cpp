#include "audio/VibrationManager.hpp"

#include "platform/haptics/Haptics.hpp"
#include "platform/services/Prefs.hpp"

void VibrationManager::isVibration(bool value) {
    m_isVibration = value;
    dr::Prefs::SetInt(VibrationKey, value ? 1 : 0);
}

void VibrationManager::Init() {
    m_isVibration = dr::Prefs::GetInt(VibrationKey, 1) == 1;
    dr::Haptics::Recorded();  // the haptics system starts now rather than on the first hit
}

void VibrationManager::Damage() {
    if (!m_isVibration) return;
    dr::Haptics::Vibrate(DamageDurationMs, DamageAmplitude / 255.f);
}

void VibrationManager::ResultFail() {
    if (!m_isVibration) return;
    // The phone's own failure haptic: no plain-vibration fallback and no gamepad rumble.
    dr::Haptics::Play(dr::HapticPattern::Failure, /*alsoRumble=*/false, /*controller=*/-1);
}
