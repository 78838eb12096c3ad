/*
 * Builds two short effects by layering swept tones and noise bursts into one mono buffer. Each
 * function allocates silence for the whole clip, lets AddTone and AddNoise add their layers on
 * top, and returns the plain sum, so the layer gains alone set the balance. The layers do not
 * depend on each other's order, but the buffer must be at least as long as the longest of them.
 */
#include "effects/Effects.hpp"
#include "effects/Tone.hpp"

namespace audiogen {

Mono MakeFireBullet() {
    // Leaves 20 ms of silence after the 0.14 s tones. A buffer shorter than a layer would cut it
    // off before its closing fade.
    Mono out = Silence(0.16);
    AddTone(out, {.wave = Wave::Square,
                  .length = 0.14,
                  .fromHz = 1500,
                  .toHz = 360,
                  .attack = 0.001,
                  .decay = 0.045,
                  .gain = 0.5,
                  .lowpassHz = 5000});
    // An octave below the square at both ends of the glide (750 to 1500, 180 to 360), so the two
    // fall in step.
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.14,
                  .fromHz = 750,
                  .toHz = 180,
                  .attack = 0.001,
                  .decay = 0.05,
                  .gain = 0.5});
    AddNoise(out, {.length = 0.012, .decay = 0.003, .gain = 0.35, .highpassHz = 2500, .seed = 11});
    return out;
}

Mono MakeMissile() {
    Mono out = Silence(0.85);
    // Ignition: a dull push that sells the launch.
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.2,
                  .fromHz = 170,
                  .toHz = 55,
                  .attack = 0.002,
                  .decay = 0.06,
                  .gain = 0.8});
    // Each noise layer has its own seed, so the three do not repeat one random sequence.
    AddNoise(out, {.colour = NoiseColour::Pink,
                   .length = 0.08,
                   .decay = 0.02,
                   .gain = 0.5,
                   .lowpassFromHz = 2500,
                   .lowpassToHz = 600,
                   .seed = 21});
    // The whoosh: noise whose band climbs as the rocket leaves.
    AddNoise(out, {.length = 0.82,
                   .attack = 0.05,
                   .decay = 0.28,
                   .gain = 2.2,
                   .bandFromHz = 350,
                   .bandToHz = 2600,
                   .bandQ = 1.3,
                   .seed = 22});
    // This layer darkens from 700 to 300 Hz while the band above climbs, which keeps some weight
    // under the whoosh.
    AddNoise(out, {.colour = NoiseColour::Brown,
                   .length = 0.6,
                   .attack = 0.02,
                   .decay = 0.18,
                   .gain = 0.45,
                   .lowpassFromHz = 700,
                   .lowpassToHz = 300,
                   .seed = 23});
    // Climbs one octave, 210 to 420 Hz, at a gain low enough to stay beneath the noise.
    AddTone(out, {.wave = Wave::Saw,
                  .length = 0.6,
                  .fromHz = 210,
                  .toHz = 420,
                  .attack = 0.04,
                  .decay = 0.2,
                  .gain = 0.06,
                  .lowpassHz = 1500});
    return out;
}

}  // namespace audiogen
