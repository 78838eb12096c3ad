#pragma once
// Building blocks shared by the sound effects: a swept tone, an FM bell and a filtered noise burst,
// each added into a mono buffer at a start time.
#include <cstdint>

#include "synth/Audio.hpp"
#include "synth/Oscillator.hpp"

namespace audiogen {

struct ToneSpec {
    Wave wave = Wave::Sine;
    double start = 0.0;   // seconds into the clip
    double length = 0.1;  // seconds; the tone fades out over its last 5 ms
    double fromHz = 440.0;
    double toHz = 440.0;  // exponential glide from fromHz over the length
    double attack = 0.002;
    double decay = 0.0;  // exponential time constant after the attack; 0 holds the level
    double gain = 1.0;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double lowpassHz = 0.0;  // 0 leaves the tone unfiltered
};

void AddTone(Mono& out, const ToneSpec& tone);

// Two-operator FM: bright, metallic, ringing. `ratio` sets how bell-like (inharmonic) it is.
void AddBell(Mono& out, double start, double frequency, double ratio, double decay, double gain);

enum class NoiseColour { White, Pink, Brown };

struct NoiseSpec {
    NoiseColour colour = NoiseColour::White;
    double start = 0.0;
    double length = 0.1;
    double attack = 0.001;
    double decay = 0.05;  // exponential time constant; 0 holds the level
    double gain = 1.0;
    double lowpassFromHz = 0.0;  // 0 = no lowpass; otherwise glides to lowpassToHz
    double lowpassToHz = 0.0;
    double bandFromHz = 0.0;  // 0 = no band-pass; otherwise glides to bandToHz
    double bandToHz = 0.0;
    double bandQ = 1.0;
    double highpassHz = 0.0;
    std::uint32_t seed = 1;
};

void AddNoise(Mono& out, const NoiseSpec& noise);

// A buffer of silence `seconds` long.
inline Mono Silence(double seconds) {
    return Mono(SamplesIn(seconds), 0.0f);
}

}  // namespace audiogen
