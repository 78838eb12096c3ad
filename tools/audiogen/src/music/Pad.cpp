/*
 * Renders one long pad note from two detuned saws and a triangle an octave below. Each saw shares
 * the triangle and has its own slowly swept lowpass, and the two results are cross-mixed into left
 * and right.
 */
#include <cmath>

#include "music/Instruments.hpp"
#include "synth/Biquad.hpp"
#include "synth/Envelope.hpp"
#include "synth/Noise.hpp"
#include "synth/Oscillator.hpp"

namespace audiogen {

void Pad::Render(const Voice& voice, Stereo& out) const {
    const Adsr env{0.7, 0.6, 0.8, Tail()};
    Noise noise(voice.seed ^ 0x5eedba5eu);
    const double detune = std::pow(2.0, 9.0 / 1200.0);  // ±9 cents
    // The three start phases are drawn in sequence, so reordering these lines changes the sound of
    // each note.
    Oscillator a(Wave::Saw, noise.Uniform(0.0f, 1.0f));
    Oscillator b(Wave::Saw, noise.Uniform(0.0f, 1.0f));
    Oscillator sub(Wave::Triangle, noise.Uniform(0.0f, 1.0f));
    Biquad filterA;
    Biquad filterB;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = SecondsAt(i);
        if (i % 32 == 0) {
            // Song time, not note time, drives the sweep, so successive chords continue it instead
            // of restarting it.
            const double sweep = 0.5 + 0.5 * std::sin(kTwoPi * (voice.songTime + t) / sweepPeriod_);
            const double cutoff = 650.0 + 900.0 * sweep;
            filterA.Lowpass(cutoff, 0.9);
            filterB.Lowpass(cutoff * 1.05, 0.9);
        }
        const double level = env.At(t, voice.gate) * voice.velocity;
        // Taken once and shared: a second Next per sample would double its pitch.
        const float subTone = 0.35f * sub.Next(voice.frequency * 0.5);
        const float x = filterA.Process(a.Next(voice.frequency / detune) + subTone);
        const float y = filterB.Process(b.Next(voice.frequency * detune) + subTone);
        out.left[i] += static_cast<float>(level * (0.8 * x + 0.35 * y));
        out.right[i] += static_cast<float>(level * (0.35 * x + 0.8 * y));
    }
}

}  // namespace audiogen
