#pragma once
// The ready-made haptic patterns, each a short series of pulses.
#include <span>

namespace dr {

enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

struct HapticPulse {
    int startMs;  // from the start of the pattern
    int durationMs;
    float amplitude;  // 0..1
};

std::span<const HapticPulse> PatternPulses(HapticPattern pattern);
const char* PatternName(HapticPattern pattern);

}  // namespace dr
