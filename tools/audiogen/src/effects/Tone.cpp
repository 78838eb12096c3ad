/*
 * Synthesises tones, bells and noise bursts, and adds them to a buffer the caller has already
 * sized. Each call converts its start and length to samples, then runs until the sound or the
 * buffer ends, whichever comes first. Oscillators, filters and noise live only for one call, so
 * calls share nothing but the buffer. AddTone and AddNoise take their sweeps from Glide and their
 * loudness from Level, while AddBell uses its own two decays.
 */
#include "effects/Tone.hpp"

#include <algorithm>
#include <cmath>

#include "synth/Biquad.hpp"
#include "synth/Envelope.hpp"
#include "synth/Noise.hpp"

namespace audiogen {
namespace {

// Equal times give equal pitch ratios: 1500 to 360 Hz passes about 735 Hz at the halfway point,
// not 930. Both frequencies must be above zero, as the ratio is divided and raised to a power.
double Glide(double from, double to, double progress) {
    return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

// Without a decay the level climbs linearly over the attack and holds at 1; the 1e-5 floor avoids
// dividing by a zero attack. The last 5 ms are scaled down to zero to prevent a click: for a
// length of 0.1, t = 0.0975 gives a factor of 0.5.
double Level(double t, double length, double attack, double decay) {
    double level =
        decay > 0.0 ? AttackDecay(t, attack, decay) : std::min(1.0, t / std::max(attack, 1e-5));
    const double fade = 0.005;
    if (t > length - fade) level *= std::max(0.0, (length - t) / fade);
    return level;
}

}  // namespace

void AddTone(Mono& out, const ToneSpec& tone) {
    Oscillator osc(tone.wave);
    Oscillator vibrato(Wave::Sine);
    Biquad filter;
    const std::size_t first = SamplesIn(tone.start);
    const std::size_t count = SamplesIn(tone.length);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = SecondsAt(i);
        double f = Glide(tone.fromHz, tone.toHz, t / tone.length);
        // 1200 cents make an octave, so a depth of 50 multiplies the pitch by about 1.029 at the
        // top of the swing.
        if (tone.vibratoCents > 0.0)
            f *= std::pow(2.0, tone.vibratoCents * vibrato.Next(tone.vibratoHz) / 1200.0);
        float x = osc.Next(f);
        if (tone.lowpassHz > 0.0) {
            // The cutoff is fixed, so the coefficients are set once, before the first sample
            // passes through.
            if (i == 0) filter.Lowpass(tone.lowpassHz, 0.707);
            x = filter.Process(x);
        }
        out[first + i] +=
            static_cast<float>(x * tone.gain * Level(t, tone.length, tone.attack, tone.decay));
    }
}

void AddBell(Mono& out, double start, double frequency, double ratio, double decay, double gain) {
    Oscillator carrier(Wave::Sine);
    Oscillator modulator(Wave::Sine);
    const std::size_t first = SamplesIn(start);
    // There is no length argument or closing fade: after six time constants the ring is down to
    // about 0.25% of its level.
    const std::size_t count = SamplesIn(decay * 6.0);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // The brightness fades faster than the ring, as in a struck bar.
        const double index = 2.5 * ExpDecay(t, decay * 0.4);
        // The swing in Hz is the index times the modulator's frequency. With frequency 1000 and
        // ratio 1.4 it starts at 2.5 * 1400 = 3500 Hz and shrinks as the index decays.
        const double m = modulator.Next(frequency * ratio) * index * frequency * ratio;
        const double x = carrier.Next(frequency + m) * AttackDecay(t, 0.001, decay);
        out[first + i] += static_cast<float>(x * gain);
    }
}

void AddNoise(Mono& out, const NoiseSpec& spec) {
    Noise noise(spec.seed);
    Biquad lowpass;
    Biquad band;
    Biquad highpass;
    if (spec.highpassHz > 0.0) highpass.Highpass(spec.highpassHz, 0.707);
    // A sweep without an end frequency stays put.
    const double lowTo = spec.lowpassToHz > 0.0 ? spec.lowpassToHz : spec.lowpassFromHz;
    const double bandTo = spec.bandToHz > 0.0 ? spec.bandToHz : spec.bandFromHz;
    const std::size_t first = SamplesIn(spec.start);
    const std::size_t count = SamplesIn(spec.length);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double progress = t / spec.length;
        float x = spec.colour == NoiseColour::White  ? noise.White()
                  : spec.colour == NoiseColour::Pink ? noise.Pink()
                                                     : noise.Brown();
        if (spec.lowpassFromHz > 0.0) {
            // Swept filters are retuned every 16 samples to save work. Sample 0 counts as one of
            // them, so the filter is tuned before its first use.
            if (i % 16 == 0) lowpass.Lowpass(Glide(spec.lowpassFromHz, lowTo, progress), 0.8);
            x = lowpass.Process(x);
        }
        if (spec.bandFromHz > 0.0) {
            if (i % 16 == 0) band.Bandpass(Glide(spec.bandFromHz, bandTo, progress), spec.bandQ);
            x = band.Process(x);
        }
        if (spec.highpassHz > 0.0) x = highpass.Process(x);
        out[first + i] +=
            static_cast<float>(x * spec.gain * Level(t, spec.length, spec.attack, spec.decay));
    }
}

}  // namespace audiogen
