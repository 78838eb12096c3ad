#include <cmath>

#include "effects/Effects.hpp"
#include "effects/Tone.hpp"
#include "synth/Biquad.hpp"
#include "synth/Envelope.hpp"
#include "synth/Noise.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {
namespace {

// Sparse crackles of debris in the first part of the blast, thinning out.
void AddCrackle(Mono& out, double length) {
    Noise random(37);
    Biquad band;
    band.Bandpass(2800.0, 1.5);
    const std::size_t count = SamplesIn(length);
    float spark = 0.0f;
    for (std::size_t i = 0; i < count && i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double chance = 0.004 * ExpDecay(t, 0.2);
        if (random.Uniform(0.0f, 1.0f) < chance) spark = random.Uniform(0.4f, 1.0f);
        spark *= 0.995f;
        out[i] += band.Process(spark * random.White()) * 0.6f;
    }
}

}  // namespace

Mono MakeExplosion() {
    Mono out = Silence(1.5);
    // The crack of the blast front.
    AddNoise(out, {.length = 0.03, .decay = 0.008, .gain = 0.9, .seed = 31});
    // The body: roaring noise that darkens as it dies away.
    AddNoise(out, {.length = 1.5,
                   .attack = 0.002,
                   .decay = 0.32,
                   .gain = 1.4,
                   .lowpassFromHz = 5000,
                   .lowpassToHz = 140,
                   .seed = 32});
    AddNoise(out, {.colour = NoiseColour::Brown,
                   .length = 1.5,
                   .attack = 0.004,
                   .decay = 0.45,
                   .gain = 1.0,
                   .lowpassFromHz = 600,
                   .lowpassToHz = 90,
                   .seed = 33});
    // The thump you feel: a sine that drops from a knock to the sub range.
    AddTone(out, {.wave = Wave::Sine,
                  .length = 0.7,
                  .fromHz = 120,
                  .toHz = 36,
                  .attack = 0.002,
                  .decay = 0.22,
                  .gain = 1.0});
    AddCrackle(out, 0.8);
    // Driven hard for punch: the quiet tail comes up, the peaks round off.
    for (float& x : out)
        x = SoftClip(x, 1.8f);
    return out;
}

}  // namespace audiogen
