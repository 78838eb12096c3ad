#pragma once
// Runs a stateful effect (echo, room, filter) over a looped signal without a seam: the effect is
// first fed the end of the loop, so its memory holds what precedes the loop point when the music
// repeats; then the whole loop is processed and kept. The kept loop therefore starts with the
// echoes of its own ending, exactly as it sounds when it repeats in game.
#include <algorithm>
#include <cstddef>

#include "synth/Stereo.hpp"

namespace audiogen {

// Long enough for every effect used here to fade far below the 16-bit floor.
inline constexpr double kLoopWarmUpSeconds = 15.0;

inline std::size_t WarmUpStart(std::size_t frames) {
    return frames - std::min(frames, SamplesIn(kLoopWarmUpSeconds));
}

// Effect: void Process(float in, float& left, float& right). Output is added to `out` × gain.
template <typename Effect>
void ProcessAroundLoop(const Mono& input, Effect& effect, float gain, Stereo& out) {
    float left = 0.0f;
    float right = 0.0f;
    for (std::size_t i = WarmUpStart(input.size()); i < input.size(); ++i)
        effect.Process(input[i], left, right);
    for (std::size_t i = 0; i < input.size(); ++i) {
        effect.Process(input[i], left, right);
        out.left[i] += left * gain;
        out.right[i] += right * gain;
    }
}

// Filter: float Process(float). Replaces `signal` by the filtered loop.
template <typename Filter>
void FilterAroundLoop(Mono& signal, Filter& filter) {
    for (std::size_t i = WarmUpStart(signal.size()); i < signal.size(); ++i)
        filter.Process(signal[i]);
    for (float& x : signal)
        x = filter.Process(x);
}

}  // namespace audiogen
