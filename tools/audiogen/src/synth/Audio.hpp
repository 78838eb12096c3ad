#pragma once
// Shared basics of the synthesiser: the sample rate every clip is rendered at and the buffer type.
#include <cstddef>
#include <vector>

namespace audiogen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

// Whole samples in a duration, rounded to the nearest sample.
inline std::size_t SamplesIn(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

inline double SecondsAt(std::size_t sample) {
    return static_cast<double>(sample) / kSampleRate;
}

}  // namespace audiogen
