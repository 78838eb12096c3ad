/*
 * Adds a sine and a filtered saw at the same pitch, equally to both channels, shaped by one
 * envelope.
 */
#include <cmath>

#include "music/Instruments.hpp"
#include "synth/Biquad.hpp"
#include "synth/Envelope.hpp"
#include "synth/Oscillator.hpp"

namespace audiogen {

void Bass::Render(const Voice& voice, Stereo& out) const {
    const Adsr env{0.004, 0.18, 0.7, Tail()};
    Oscillator body(Wave::Sine);
    Oscillator edge(Wave::Saw);
    Biquad filter;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = SecondsAt(i);
        // Velocity also controls brightness: at 0.9 the cutoff opens at 810 Hz and falls towards
        // 180 with a 70 ms time constant.
        if (i % 16 == 0) filter.Lowpass(180.0 + 700.0 * ExpDecay(t, 0.07) * voice.velocity, 1.1);
        const double level = env.At(t, voice.gate) * voice.velocity;
        const double x =
            0.75 * body.Next(voice.frequency) + 0.4 * filter.Process(edge.Next(voice.frequency));
        out.left[i] += static_cast<float>(level * x);
        out.right[i] += static_cast<float>(level * x);
    }
}

}  // namespace audiogen
