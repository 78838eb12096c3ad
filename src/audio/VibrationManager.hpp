#pragma once
// Makes the device vibrate when the submarine is hurt; the switch is a stored preference.
#include <string_view>

#include "core/SingletonComponent.hpp"

class VibrationManager : public SingletonComponent<VibrationManager> {
  public:
    static constexpr std::string_view VibrationKey = "vibration_key";
    // The hit buzz: 20 ms at 200 on the Android vibrator's 1..255 amplitude scale.
    static constexpr int DamageDurationMs = 20;
    static constexpr int DamageAmplitude = 200;

    bool isVibration() const { return m_isVibration; }
    // Stores the choice at once.
    void isVibration(bool value);

    void Init() override;
    void Damage();
    void ResultFail();

  private:
    bool m_isVibration = true;
};
