/*
 * Renders three drum sounds from sines, triangles and filtered noise, adding each hit to the
 * buffer. None of them reads the note's frequency; velocity sets the strength, and the hat also
 * uses gate and pan. Filters and generators are created afresh for each hit, so no hit affects the
 * next.
 */
#include <algorithm>
#include <cmath>

#include "music/Instruments.hpp"
#include "synth/Biquad.hpp"
#include "synth/Envelope.hpp"
#include "synth/Noise.hpp"
#include "synth/Oscillator.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {

void Kick::Render(const Voice& voice, Stereo& out) const {
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = SecondsAt(i);
        // Falls from 136 Hz towards 46; after 35 ms it is near 79.
        const double f = 46.0 + 90.0 * ExpDecay(t, 0.035);
        const double level = AttackDecay(t, 0.0015, 0.2) * voice.velocity;
        // The level is applied before the clipping, so harder hits are also more saturated.
        const float x = SoftClip(static_cast<float>(level * body.Next(f)), 1.6f);
        out.left[i] += x;
        out.right[i] += x;
    }
}

void Snare::Render(const Voice& voice, Stereo& out) const {
    // Mixing in a constant, different from the hat's, separates their noise even when two notes
    // carry the same seed.
    Noise noise(voice.seed ^ 0x51a7eu);
    Oscillator tone(Wave::Triangle);
    Biquad band;
    band.Bandpass(2100.0, 0.7);
    Biquad air;
    air.Highpass(5000.0, 0.7);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = SecondsAt(i);
        // One draw feeds both filters; a second call would advance the generator and give them
        // unrelated noise.
        const float n = noise.White();
        const double rattle =
            (band.Process(n) + 0.4 * air.Process(n)) * AttackDecay(t, 0.001, 0.07);
        const double body = 0.5 * tone.Next(190.0 - 30.0 * t) * ExpDecay(t, 0.04);
        const float x = static_cast<float>((rattle + body) * voice.velocity);
        out.left[i] += x;
        out.right[i] += x;
    }
}

void Hat::Render(const Voice& voice, Stereo& out) const {
    Noise noise(voice.seed ^ 0x4a7u);
    Biquad highpass;
    highpass.Highpass(7200.0, 0.8);
    float panL = 0.0f;
    float panR = 0.0f;
    PanGains(voice.pan, panL, panR);
    // The decay grows with the gate up to 0.4 s: a gate of 0.2 gives 0.063, and the limit is
    // 0.108.
    const double tau = 0.018 + 0.09 * std::min(voice.gate / 0.4, 1.0);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = SecondsAt(i);
        const double x = highpass.Process(noise.White()) * AttackDecay(t, 0.0008, tau);
        out.left[i] += static_cast<float>(x * voice.velocity * panL);
        out.right[i] += static_cast<float>(x * voice.velocity * panR);
    }
}

}  // namespace audiogen
