/*
 * Measures how loud a clip is and scales or fades it in place. NormaliseEffect ties the parts
 * together: it takes the weighted loudness and the plain peak, picks one gain from the two and
 * hands it to ApplyGain. Silence reads as -300 dB instead of minus infinity, and the normaliser
 * relies on that floor to leave silent clips untouched.
 */
#include "output/Levels.hpp"

#include <algorithm>
#include <cmath>

#include "synth/Biquad.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {

float Peak(const Mono& samples) {
    float peak = 0.0f;
    for (float x : samples)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

double LoudestMomentDb(const Mono& samples) {
    Biquad lowCut;
    lowCut.Highpass(100.0, 0.7);
    Biquad presence;
    presence.HighShelf(1800.0, 4.0);
    Mono weighted(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        weighted[i] = presence.Process(lowCut.Process(samples[i]));

    const std::size_t window = SamplesIn(0.1);
    const std::size_t hop = SamplesIn(0.005);
    double best = 0.0;
    // Running sum of squares; a window longer than the clip covers the whole clip.
    for (std::size_t start = 0; start == 0 || start + window <= weighted.size(); start += hop) {
        const std::size_t end = std::min(weighted.size(), start + window);
        double sum = 0.0;
        for (std::size_t i = start; i < end; ++i)
            sum += static_cast<double>(weighted[i]) * weighted[i];
        // Divides by the full window even when the clip is shorter, so a 50 ms sound reads about 3
        // dB lower than the same level held for 100 ms.
        best = std::max(best, sum / static_cast<double>(window));
        if (end == weighted.size()) break;
    }
    return best > 0.0 ? 10.0 * std::log10(best) : -300.0;
}

double RmsDb(const Mono& samples) {
    if (samples.empty()) return -300.0;
    double sum = 0.0;
    for (float x : samples)
        sum += static_cast<double>(x) * x;
    const double mean = sum / static_cast<double>(samples.size());
    return mean > 0.0 ? 10.0 * std::log10(mean) : -300.0;
}

void ApplyGain(Mono& samples, double gain) {
    for (float& x : samples)
        x = static_cast<float>(x * gain);
}

double NormaliseEffect(Mono& samples, double targetDb, double ceilingDb) {
    const double loudness = LoudestMomentDb(samples);
    const float peak = Peak(samples);
    if (loudness <= -299.0 || peak <= 0.0f) return 1.0;
    // The smaller gain wins: with loudness -30, target -20, peak 0.5 and ceiling 0 dB, the target
    // asks for 3.16 but the ceiling allows 2, so 2 is applied.
    const double gain = std::min(DbToGain(targetDb - loudness), DbToGain(ceilingDb) / peak);
    ApplyGain(samples, gain);
    return gain;
}

void Declick(Mono& samples, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t in = std::min(samples.size(), SamplesIn(fadeInSeconds));
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    const std::size_t out = std::min(samples.size(), SamplesIn(fadeOutSeconds));
    // Runs backwards from the last sample, which is multiplied by 0.
    for (std::size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace audiogen
