/*
 * Builds the three shield sounds. Raising and dropping the shield mirror each other, with pitch
 * and noise band sweeping up for one and down for the other, while a blocked hit is a short strike
 * of bells, noise and a low tone. All layers are mixed into one mono buffer, and the start values
 * alone place them in time.
 */
#include "effects/Effects.hpp"
#include "effects/Tone.hpp"

namespace audiogen {

Mono MakeShieldBegin() {
    Mono out = Silence(0.9);
    // A field charging up: a wobbling tone climbing two octaves, a buzzing core and a shimmer.
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.85,
                  .fromHz = 220,
                  .toHz = 880,
                  .attack = 0.12,
                  .decay = 0.35,
                  .gain = 0.6,
                  .vibratoHz = 13,
                  .vibratoCents = 40});
    // Climbs a single octave, ending two below the main tone, so it stays underneath.
    AddTone(out, {.wave = Wave::Saw,
                  .length = 0.7,
                  .fromHz = 110,
                  .toHz = 220,
                  .attack = 0.08,
                  .decay = 0.25,
                  .gain = 0.25,
                  .lowpassHz = 1400});
    // The noise band rises along with the tones; the slow 0.15 s attack lets it swell instead of
    // hiss from the start.
    AddNoise(out, {.length = 0.6,
                   .attack = 0.15,
                   .decay = 0.2,
                   .gain = 0.8,
                   .bandFromHz = 400,
                   .bandToHz = 3000,
                   .bandQ = 2.0,
                   .seed = 41});
    // 1760 Hz is an octave above the 880 Hz where the main tone ends.
    AddBell(out, 0.28, 1760.0, 1.5, 0.15, 0.2);
    return out;
}

Mono MakeShieldProtect() {
    Mono out = Silence(0.55);
    // Something bounced off: a metallic ping on an inharmonic ratio, a zap and a small thunk.
    AddBell(out, 0.0, 1250.0, 1.414, 0.12, 0.55);
    // A lower, quieter bell with another ratio thickens the ping; whole-number ratios would sound
    // more like a musical note than struck metal.
    AddBell(out, 0.0, 620.0, 2.76, 0.09, 0.3);
    AddNoise(out, {.length = 0.04,
                   .decay = 0.012,
                   .gain = 0.9,
                   .bandFromHz = 3500,
                   .bandToHz = 1500,
                   .bandQ = 1.5,
                   .seed = 51});
    // The thunk: a sine dropping from 220 to 90 Hz that gives the high ping some weight.
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.15,
                  .fromHz = 220,
                  .toHz = 90,
                  .attack = 0.001,
                  .decay = 0.04,
                  .gain = 0.5});
    return out;
}

// Falls from 880 Hz, the pitch MakeShieldBegin climbs to, down to 200 Hz, with a quick attack
// because the field is already up.
Mono MakeShieldEnd() {
    Mono out = Silence(0.65);
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.6,
                  .fromHz = 880,
                  .toHz = 200,
                  .attack = 0.01,
                  .decay = 0.22,
                  .gain = 0.6,
                  .vibratoHz = 11,
                  .vibratoCents = 45});
    // The noise band sinks with the tone and stops 0.1 s before it.
    AddNoise(out, {.length = 0.5,
                   .attack = 0.01,
                   .decay = 0.15,
                   .gain = 0.7,
                   .bandFromHz = 2500,
                   .bandToHz = 350,
                   .bandQ = 2.0,
                   .seed = 61});
    return out;
}

}  // namespace audiogen
