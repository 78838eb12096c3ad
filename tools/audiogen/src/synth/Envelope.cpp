/*
 * Evaluates envelopes as pure functions of time, with no state carried from sample to sample, so
 * they can be asked for any time in any order.
 */
#include "synth/Envelope.hpp"

#include <algorithm>
#include <cmath>

#include "synth/Audio.hpp"

namespace audiogen {
namespace {

double HeldLevel(const Adsr& env, double t) {
    // A zero attack or decay fails its test, so it is skipped without a division by zero.
    if (t < env.attack) return t / env.attack;
    t -= env.attack;
    if (t < env.decay) return 1.0 - (1.0 - env.sustain) * (t / env.decay);
    return env.sustain;
}

}  // namespace

double Adsr::At(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return HeldLevel(*this, t);
    const double released = (t - gate) / std::max(release, 1e-4);
    if (released >= 1.0) return 0.0;
    // Quadratic fall sounds closer to a natural release than a straight line.
    const double left = 1.0 - released;
    // The release starts from the level reached at the gate, so an early key-up does not jump:
    // attack 0.1 and gate 0.05 fall from 0.5, and reach 0.125 halfway through.
    return HeldLevel(*this, gate) * left * left;
}

double ExpDecay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double SmoothStep(double t, double start, double end) {
    if (t <= start) return 0.0;
    if (t >= end) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * (t - start) / (end - start));
}

}  // namespace audiogen
