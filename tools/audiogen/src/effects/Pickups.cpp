/*
 * Builds the two pickup sounds, both rising so that they read as a gain. Each note is layered from
 * a plain wave for body and a low-passed square for bite, and bells on top add the sparkle. Layers
 * are mixed into one mono buffer, so paired layers have to share their start and pitch.
 */
#include "effects/Effects.hpp"
#include "effects/Tone.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {

Mono MakeCoinPickup() {
    Mono out = Silence(0.42);
    // B5 then E6: the rising fourth every player reads as "got it".
    AddTone(out, {.wave = Wave::Square,
                  .length = 0.075,
                  .fromHz = 987.8,
                  .toHz = 987.8,
                  .attack = 0.001,
                  .gain = 0.32,
                  .lowpassHz = 7000});
    // A sine at the square's pitch fills in the body that the thin square lacks.
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.075,
                  .fromHz = 987.8,
                  .toHz = 987.8,
                  .attack = 0.001,
                  .gain = 0.4});
    // Enters 5 ms before the first note ends, so there is no gap, and runs exactly to the end of
    // the 0.42 s buffer. A longer note needs a longer buffer.
    AddTone(out, {.wave = Wave::Square,
                  .start = 0.07,
                  .length = 0.35,
                  .fromHz = 1318.5,
                  .toHz = 1318.5,
                  .attack = 0.001,
                  .decay = 0.11,
                  .gain = 0.32,
                  .lowpassHz = 7000});
    AddTone(out, {.wave = Wave::Sine,
                  .start = 0.07,
                  .length = 0.35,
                  .fromHz = 1318.5,
                  .toHz = 1318.5,
                  .attack = 0.001,
                  .decay = 0.13,
                  .gain = 0.45});
    // Twice 1318.5 Hz: an octave above the second note and struck with it.
    AddBell(out, 0.07, 2637.0, 2.0, 0.07, 0.12);
    return out;
}

Mono MakePowerUp() {
    Mono out = Silence(0.75);
    // C5 E5 G5 C6 E6 climbing fast, over a sweep that rises with them.
    const double notes[] = {72, 76, 79, 84, 88};
    // Starts are 0.055 s apart while notes last 0.22 s, so up to four sound at once and blur into
    // a chord. The fifth starts at 0.22 s and ends at 0.44 s.
    for (int i = 0; i < 5; ++i) {
        const double f = MidiToHz(notes[i]);
        const double start = 0.055 * i;
        AddTone(out, {.wave = Wave::Triangle,
                      .start = start,
                      .length = 0.22,
                      .fromHz = f,
                      .toHz = f,
                      .attack = 0.002,
                      .decay = 0.09,
                      .gain = 0.55});
        AddTone(out, {.wave = Wave::Square,
                      .start = start,
                      .length = 0.22,
                      .fromHz = f,
                      .toHz = f,
                      .attack = 0.002,
                      .decay = 0.06,
                      .gain = 0.16,
                      .lowpassHz = 6000});
    }
    // Climbs two octaves in 0.4 s, close to the time the arpeggio takes.
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.4,
                  .fromHz = 400,
                  .toHz = 1600,
                  .attack = 0.02,
                  .decay = 0.25,
                  .gain = 0.15});
    // The two bells repeat the last two notes, C and E, an octave higher.
    AddBell(out, 0.27, MidiToHz(96), 2.0, 0.12, 0.18);
    AddBell(out, 0.33, MidiToHz(100), 2.0, 0.1, 0.12);
    return out;
}

}  // namespace audiogen
