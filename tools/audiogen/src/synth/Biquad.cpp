/*
 * Computes filter coefficients for the sample loop in Biquad::Process. Each shape turns its
 * frequency into an angle per sample with Omega, derives its six raw coefficients and passes them
 * to Set. None of this touches the filter's memory, so a shape can be set again in mid-signal.
 */
#include "synth/Biquad.hpp"

#include <algorithm>
#include <cmath>

#include "synth/Audio.hpp"

namespace audiogen {
namespace {

// Keeps sweeps that overshoot inside the range where the formulas stay stable.
double Omega(double frequency) {
    // The upper limit is 19845 Hz at 44.1 kHz, just short of half the sample rate.
    const double f = std::clamp(frequency, 10.0, 0.45 * kSampleRate);
    return kTwoPi * f / kSampleRate;
}

}  // namespace

// Dividing by a0 here lets Process do without that term; a1 and a2 keep their sign, as Process
// subtracts them.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::Lowpass(double frequency, double q) {
    const double w = Omega(frequency);
    // The floor on q avoids a division by zero.
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    Set((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::Highpass(double frequency, double q) {
    const double w = Omega(frequency);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    Set((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::Bandpass(double frequency, double q) {
    const double w = Omega(frequency);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    Set(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::HighShelf(double frequency, double gainDb) {
    // Half the gain in dB, since the shelf's top reaches a squared: 4 dB gives a = 1.259, and
    // 1.259² = 1.585 is 4 dB.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = Omega(frequency);
    const double c = std::cos(w);
    const double alpha = std::sin(w) / 2.0 * std::sqrt(2.0);  // shelf slope 1
    const double k = 2.0 * std::sqrt(a) * alpha;
    Set(a * ((a + 1.0) + (a - 1.0) * c + k), -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
        a * ((a + 1.0) + (a - 1.0) * c - k), (a + 1.0) - (a - 1.0) * c + k,
        2.0 * ((a - 1.0) - (a + 1.0) * c), (a + 1.0) - (a - 1.0) * c - k);
}

}  // namespace audiogen
