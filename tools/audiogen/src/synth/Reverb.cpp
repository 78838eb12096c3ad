/*
 * Builds a room from two independent filter chains, one per output channel, both fed the same mono
 * input. In each, eight combs run side by side to make the decaying echoes, and their sum passes
 * through four all-passes in turn, which blur the echoes together. The delay lines hold the tail
 * between calls.
 */
#include "synth/Reverb.hpp"

namespace audiogen {
namespace {

// Mutually prime delays (in samples at 44.1 kHz); the right channel is offset for width.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

}  // namespace

float Reverb::Comb::Process(float x, float feedback, float damp) {
    const float out = line[pos];
    // A one-pole low-pass inside the feedback path, so each trip round the line loses more treble.
    store = out * (1.0f - damp) + store * damp;
    line[pos] = x + store * feedback;
    if (++pos == line.size()) pos = 0;
    return out;
}

float Reverb::Allpass::Process(float x) {
    const float delayed = line[pos];
    const float out = delayed - x;
    line[pos] = x + delayed * 0.5f;
    if (++pos == line.size()) pos = 0;
    return out;
}

Reverb::Reverb(float roomSize, float damping)
    : feedback_(0.7f + 0.28f * roomSize), damp_(0.4f * damping) {
    for (int channel = 0; channel < 2; ++channel) {
        const int spread = channel * kStereoSpread;
        for (int length : kCombLengths) {
            Comb comb;
            comb.line.assign(static_cast<std::size_t>(length + spread), 0.0f);
            combs_[channel].push_back(comb);
        }
        for (int length : kAllpassLengths) {
            Allpass allpass;
            allpass.line.assign(static_cast<std::size_t>(length + spread), 0.0f);
            allpasses_[channel].push_back(allpass);
        }
    }
}

void Reverb::Process(float input, float& left, float& right) {
    float* outs[2] = {&left, &right};
    // Scaled down first because eight combs are summed and each builds up through its feedback.
    const float x = input * 0.015f;
    for (int channel = 0; channel < 2; ++channel) {
        float sum = 0.0f;
        for (Comb& comb : combs_[channel])
            sum += comb.Process(x, feedback_, damp_);
        for (Allpass& allpass : allpasses_[channel])
            sum = allpass.Process(sum);
        *outs[channel] = sum;
    }
}

}  // namespace audiogen
