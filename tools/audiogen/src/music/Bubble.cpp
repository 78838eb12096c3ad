/*
 * Adds one short sine blip whose pitch rises as it fades, panned by the note's own position.
 */
#include "music/Instruments.hpp"
#include "synth/Envelope.hpp"
#include "synth/Oscillator.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {

void Bubble::Render(const Voice& voice, Stereo& out) const {
    Oscillator tone(Wave::Sine);
    float panL = 0.0f;
    float panR = 0.0f;
    PanGains(voice.pan, panL, panR);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = SecondsAt(i);
        // The rise is linear in time: a 500 Hz note has reached 950 Hz after 0.1 s.
        const double f = voice.frequency * (1.0 + 9.0 * t);
        const double x = tone.Next(f) * AttackDecay(t, 0.002, 0.025) * voice.velocity;
        out.left[i] += static_cast<float>(x * panL);
        out.right[i] += static_cast<float>(x * panR);
    }
}

}  // namespace audiogen
