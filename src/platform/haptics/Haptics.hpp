#pragma once
// Vibration for the game. On the desktop the only vibrator is a gamepad's rumble, so requests
// reach the connected pads through the input system; every request is also recorded here, so
// headless runs, tests and the run report can see them.
#include "platform/haptics/HapticPattern.hpp"

namespace dr {

struct HapticRequest {
    enum class Kind { None, Vibration, Pattern };
    Kind kind = Kind::None;
    int durationMs = 0;
    float amplitude = 0;  // 0..1
    HapticPattern pattern = HapticPattern::Selection;
    bool rumble = false;  // whether the request was meant to reach a gamepad
};

struct HapticsRecord {
    int count = 0;  // every request
    int vibrations = 0;
    int patterns = 0;
    HapticRequest last;
};

class Haptics {
  public:
    // Shortest rumble a pad motor can make felt; shorter requests are stretched to this.
    static constexpr int kMinRumbleMs = 50;

    // A plain timed vibration; amplitude 0..1 (values outside are clamped).
    static void Vibrate(int durationMs, float amplitude);
    // A ready-made pattern. alsoRumble=false keeps it off gamepads (the phone's own haptic
    // engine only, which the desktop lacks). controller -1: the default
    // (every connected pad; the input system does not single one out).
    static void Play(HapticPattern pattern, bool alsoRumble = true, int controller = -1);

    static const HapticsRecord& Recorded();
    static void ClearRecorded();
};

}  // namespace dr
