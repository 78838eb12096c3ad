#pragma once
// Small memoryless helpers: decibels, pitch, panning and soft saturation.
#include <cmath>

#include "synth/Audio.hpp"

namespace audiogen {

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain) {
    return gain > 0.0 ? 20.0 * std::log10(gain) : -300.0;
}

// Equal temperament, A4 (note 69) = 440 Hz.
inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Constant-power pan: -1 is hard left, +1 hard right.
inline void PanGains(float pan, float& left, float& right) {
    const double angle = (static_cast<double>(pan) + 1.0) * kPi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

// tanh saturation that keeps unity slope near zero scaled so that 1 maps to 1.
inline float SoftClip(float x, float drive) {
    return static_cast<float>(std::tanh(x * drive) / std::tanh(drive));
}

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace audiogen
