#pragma once
// Amplitude envelopes, evaluated at a time in seconds since the note began.

namespace audiogen {

struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.2;

    // Level at time `t` of a note whose key is held for `gate` seconds.
    double At(double t, double gate) const;
    // Seconds until the envelope is silent.
    double Length(double gate) const { return gate + release; }
};

// Instant rise, exponential fall with time constant `tau`.
double ExpDecay(double t, double tau);

// Linear rise over `attack`, then exponential fall with time constant `tau`.
double AttackDecay(double t, double attack, double tau);

// Smooth 0 → 1 over [start, end] (raised cosine), for fades and sweeps.
double SmoothStep(double t, double start, double end);

}  // namespace audiogen
