/*
 * Builds the two bad-news sounds, being hurt and dying. Each starts from a silent buffer of fixed
 * length and mixes tones and noise into it at set times, so the order of the calls does not shape
 * the timing; the start values do. Loudness is evened out later, so the gains here only balance
 * the layers.
 */
#include "effects/Effects.hpp"
#include "effects/Tone.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {

// The alarm's first note enters at 0.09 s, while the thud's sine is still sounding, so the hit
// runs into the warning.
Mono MakeMissileWarning() {
    Mono out = Silence(0.6);
    // The hit itself: a dull thud against the hull.
    AddNoise(out, {.length = 0.12,
                   .decay = 0.04,
                   .gain = 0.9,
                   .lowpassFromHz = 1800,
                   .lowpassToHz = 400,
                   .seed = 71});
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.2,
                  .fromHz = 150,
                  .toHz = 55,
                  .attack = 0.001,
                  .decay = 0.07,
                  .gain = 0.9});
    // Then the alarm: high – low, short enough not to nag.
    AddTone(out, {.wave = Wave::Square,
                  .start = 0.09,
                  .length = 0.1,
                  .fromHz = 988,
                  .toHz = 988,
                  .attack = 0.003,
                  .gain = 0.3,
                  .lowpassHz = 3500});
    // Follows the first note after a 0.04 s gap and ends at 0.39 s, leaving about 0.2 s of the
    // buffer.
    AddTone(out, {.wave = Wave::Square,
                  .start = 0.23,
                  .length = 0.16,
                  .fromHz = 740,
                  .toHz = 730,
                  .attack = 0.003,
                  .decay = 0.12,
                  .gain = 0.3,
                  .lowpassHz = 3500});
    return out;
}

Mono MakeGameOver() {
    Mono out = Silence(2.0);
    // G4 – F#4 – F4 – E4: a slow chromatic fall, the last note sagging and wobbling away.
    const double notes[] = {67, 66, 65};
    // Notes start 0.3 s apart and last 0.28 s, so a short gap separates them. The third ends at
    // 0.88 s, just before the final note at 0.9 s.
    for (int i = 0; i < 3; ++i) {
        const double f = MidiToHz(notes[i]);
        const double start = 0.3 * i;
        AddTone(out, {.wave = Wave::Triangle,
                      .start = start,
                      .length = 0.28,
                      .fromHz = f,
                      .toHz = f * 0.99,
                      .attack = 0.01,
                      .decay = 0.25,
                      .gain = 0.6});
        // A quiet, filtered square doubles the triangle at the same pitch and gives it an edge
        // that decays sooner.
        AddTone(out, {.wave = Wave::Square,
                      .start = start,
                      .length = 0.28,
                      .fromHz = f,
                      .toHz = f * 0.99,
                      .attack = 0.01,
                      .decay = 0.2,
                      .gain = 0.15,
                      .lowpassHz = 2000});
    }
    const double last = MidiToHz(64);
    // Ends at 1.95 s, inside the 2 s buffer. Falling to 0.94 of its pitch is a little over a
    // semitone, against about a sixth of one for the earlier notes.
    AddTone(out, {.wave = Wave::Triangle,
                  .start = 0.9,
                  .length = 1.05,
                  .fromHz = last,
                  .toHz = last * 0.94,
                  .attack = 0.01,
                  .decay = 0.5,
                  .gain = 0.65,
                  .vibratoHz = 5.5,
                  .vibratoCents = 30});
    // Must keep the pitch, glide and vibrato of the triangle above, or the two layers would drift
    // apart and beat.
    AddTone(out, {.wave = Wave::Square,
                  .start = 0.9,
                  .length = 1.05,
                  .fromHz = last,
                  .toHz = last * 0.94,
                  .attack = 0.01,
                  .decay = 0.4,
                  .gain = 0.15,
                  .vibratoHz = 5.5,
                  .vibratoCents = 30,
                  .lowpassHz = 1600});
    // The sub sinking away under it all.
    AddNoise(out, {.colour = NoiseColour::Brown,
                   .length = 1.9,
                   .attack = 0.05,
                   .decay = 0.6,
                   .gain = 0.5,
                   .lowpassFromHz = 300,
                   .lowpassToHz = 80,
                   .seed = 81});
    return out;
}

}  // namespace audiogen
