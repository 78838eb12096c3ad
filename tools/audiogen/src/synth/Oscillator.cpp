/*
 * Produces one sample per call from a phase counted in cycles, softening the jumps of saw and
 * square with PolyBlep.
 */
#include "synth/Oscillator.hpp"

#include <cmath>

#include "synth/Audio.hpp"

namespace audiogen {
namespace {

// Residual that smooths a unit step at phase 0 over one sample.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::Next(double frequency) {
    const double dt = std::fabs(frequency) / kSampleRate;
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(kTwoPi * phase_);
            break;
        case Wave::Triangle:
            value = 1.0 - 4.0 * std::fabs(phase_ - 0.5);
            break;
        case Wave::Saw:
            value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
            break;
        case Wave::Square: {
            value = phase_ < 0.5 ? 1.0 : -1.0;
            value += PolyBlep(phase_, dt);
            double shifted = phase_ + 0.5;
            if (shifted >= 1.0) shifted -= 1.0;
            // The falling edge sits at phase 0.5, so the phase is shifted by half a cycle and the
            // correction subtracted.
            value -= PolyBlep(shifted, dt);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(value);
}

}  // namespace audiogen
