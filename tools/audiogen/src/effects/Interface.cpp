/*
 * Builds the button and shop sounds from layered tones, bells and short noise bursts in a silent
 * mono buffer. The good outcomes use rising notes and major chords, while the refusal uses two
 * low, falling buzzes. Start plus length has to stay within the length passed to Silence when a
 * layer is moved or stretched.
 */
#include "effects/Effects.hpp"
#include "effects/Tone.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {

// The shortest of these sounds at 70 ms; the blip ends 10 ms before the buffer does.
Mono MakeClick() {
    Mono out = Silence(0.07);
    // A bubble popping: quick upward blip with a tiny tick on top.
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.06,
                  .fromHz = 480,
                  .toHz = 1150,
                  .attack = 0.001,
                  .decay = 0.016,
                  .gain = 0.9});
    // The high-pass at 3000 Hz keeps the tick above the blip, which tops out at 1150 Hz.
    AddNoise(out, {.length = 0.004, .decay = 0.001, .gain = 0.25, .highpassHz = 3000, .seed = 91});
    return out;
}

Mono MakePurchase() {
    Mono out = Silence(0.8);
    // Two bright chimes, then a major chord plucked under them.
    AddBell(out, 0.0, MidiToHz(88), 2.0, 0.09, 0.35);
    // Seven semitones, a perfect fifth, above the first chime.
    AddBell(out, 0.08, MidiToHz(95), 2.0, 0.12, 0.35);
    // All four notes start together at 0.12 s and end at 0.72 s of 0.8 s. The gain applies to each
    // note, so adding one makes the whole chord louder.
    for (double note : {72.0, 76.0, 79.0, 84.0}) {
        AddTone(out, {.wave = Wave::Triangle,
                      .start = 0.12,
                      .length = 0.6,
                      .fromHz = MidiToHz(note),
                      .toHz = MidiToHz(note),
                      .attack = 0.003,
                      .decay = 0.2,
                      .gain = 0.3});
    }
    // Airy hiss that enters with the second chime, filtered to stay above the chord.
    AddNoise(out, {.start = 0.08,
                   .length = 0.4,
                   .decay = 0.1,
                   .gain = 0.15,
                   .highpassHz = 6000,
                   .seed = 101});
    return out;
}

// Two square buzzes, the second about four semitones lower and more than twice as long, each
// sagging slightly in pitch.
Mono MakePurchaseFail() {
    Mono out = Silence(0.45);
    AddTone(out, {.wave = Wave::Square,
                  .length = 0.12,
                  .fromHz = 233,
                  .toHz = 228,
                  .attack = 0.003,
                  .gain = 0.45,
                  .lowpassHz = 1400});
    // Starts 0.03 s after the first buzz ends; that gap makes it heard as two.
    AddTone(out, {.wave = Wave::Square,
                  .start = 0.15,
                  .length = 0.26,
                  .fromHz = 185,
                  .toHz = 175,
                  .attack = 0.003,
                  .decay = 0.18,
                  .gain = 0.45,
                  .lowpassHz = 1200});
    return out;
}

Mono MakeReward() {
    Mono out = Silence(1.25);
    // C5 E5 G5, then a held C major chord with sparkles.
    const double steps[] = {72, 76, 79};
    // Steps are 0.09 s apart but 0.11 s long, so each overlaps the next by 0.02 s. The last ends
    // at 0.29 s, by which time the chord has entered at 0.27 s, so the phrase has no hole.
    for (int i = 0; i < 3; ++i) {
        const double f = MidiToHz(steps[i]);
        AddTone(out, {.wave = Wave::Square,
                      .start = 0.09 * i,
                      .length = 0.11,
                      .fromHz = f,
                      .toHz = f,
                      .attack = 0.002,
                      .gain = 0.22,
                      .lowpassHz = 4000});
        AddTone(out, {.wave = Wave::Triangle,
                      .start = 0.09 * i,
                      .length = 0.11,
                      .fromHz = f,
                      .toHz = f,
                      .attack = 0.002,
                      .gain = 0.35});
    }
    // The chord is G5, C6 and E6, starting on the note the run ended on. It stops at 1.22 s of
    // 1.25 s.
    for (double note : {79.0, 84.0, 88.0}) {
        const double f = MidiToHz(note);
        AddTone(out, {.wave = Wave::Triangle,
                      .start = 0.27,
                      .length = 0.95,
                      .fromHz = f,
                      .toHz = f,
                      .attack = 0.005,
                      .decay = 0.35,
                      .gain = 0.3,
                      .vibratoHz = 5,
                      .vibratoCents = 8});
        // Decays faster than the triangle, so the chord starts bright and turns softer while it is
        // held.
        AddTone(out, {.wave = Wave::Square,
                      .start = 0.27,
                      .length = 0.95,
                      .fromHz = f,
                      .toHz = f,
                      .attack = 0.005,
                      .decay = 0.25,
                      .gain = 0.08,
                      .lowpassHz = 5000});
    }
    // Sparkles on C7, E7 and G7, 0.12 s apart, each quieter than the one before.
    AddBell(out, 0.3, MidiToHz(96), 2.0, 0.1, 0.15);
    AddBell(out, 0.42, MidiToHz(100), 2.0, 0.1, 0.12);
    AddBell(out, 0.54, MidiToHz(103), 2.0, 0.1, 0.1);
    return out;
}

}  // namespace audiogen
