/*
 * Adds a triangle and a quieter square through a closing lowpass, panned by the note. The level
 * decays from the start whatever the gate, so a long note is not sustained.
 */
#include <cmath>

#include "music/Instruments.hpp"
#include "synth/Biquad.hpp"
#include "synth/Envelope.hpp"
#include "synth/Oscillator.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {

void Pluck::Render(const Voice& voice, Stereo& out) const {
    Oscillator tri(Wave::Triangle);
    Oscillator square(Wave::Square);
    Biquad filter;
    float panL = 0.0f;
    float panR = 0.0f;
    PanGains(voice.pan, panL, panR);
    // Damping waits 20 ms past the gate: a gate of 0.1 starts it at 0.12.
    const double released = voice.gate + 0.02;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = SecondsAt(i);
        // The cutoff falls from 5400 Hz towards 900, passing about 2555 after 80 ms.
        if (i % 16 == 0) filter.Lowpass(900.0 + 4500.0 * ExpDecay(t, 0.08), 0.8);
        double level = AttackDecay(t, 0.002, 0.17) * voice.velocity;
        // Damp the string once the key is up, but let it ring a little.
        if (t > released) level *= ExpDecay(t - released, 0.12);
        const float x =
            filter.Process(0.8f * tri.Next(voice.frequency) + 0.25f * square.Next(voice.frequency));
        out.left[i] += static_cast<float>(level * x * panL);
        out.right[i] += static_cast<float>(level * x * panR);
    }
}

}  // namespace audiogen
