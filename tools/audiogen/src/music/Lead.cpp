/*
 * Blends a square and a triangle through a fixed lowpass, then adds a slightly sharp second
 * triangle at different strengths left and right. All three follow the same vibrato.
 */
#include <cmath>

#include "music/Instruments.hpp"
#include "synth/Biquad.hpp"
#include "synth/Envelope.hpp"
#include "synth/Oscillator.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {

void Lead::Render(const Voice& voice, Stereo& out) const {
    const Adsr env{0.03, 0.3, 0.72, Tail()};
    Oscillator squareA(Wave::Square);
    Oscillator triA(Wave::Triangle);
    Oscillator triB(Wave::Triangle, 0.25);
    Oscillator vibrato(Wave::Sine);
    Biquad filter;
    filter.Lowpass(3200.0, 0.8);
    // Six cents sharp: against 440 Hz the copy runs near 441.5, a slow beat of about 1.5 Hz.
    const double chorus = std::pow(2.0, 6.0 / 1200.0);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = SecondsAt(i);
        // Vibrato creeps in after the note has settled, like a singer's.
        const double depthCents = 14.0 * SmoothStep(t, 0.2, 0.6);
        const double f = voice.frequency * std::pow(2.0, depthCents * vibrato.Next(5.2) / 1200.0);
        const double level = env.At(t, voice.gate) * voice.velocity;
        const float core = filter.Process(0.3f * squareA.Next(f) + 0.7f * triA.Next(f));
        // This layer skips the filter, and the left side gets only 30% of it, which makes the
        // stereo width.
        const float wide = 0.45f * triB.Next(f * chorus);
        out.left[i] += static_cast<float>(level * (core + wide * 0.3f));
        out.right[i] += static_cast<float>(level * (core + wide));
    }
}

}  // namespace audiogen
