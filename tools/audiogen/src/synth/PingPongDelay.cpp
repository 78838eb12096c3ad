#include "synth/PingPongDelay.hpp"

#include <algorithm>

namespace audiogen {

PingPongDelay::PingPongDelay(std::size_t delaySamples, float feedback, double toneHz)
    : left_(std::max<std::size_t>(delaySamples, 1), 0.0f),
      right_(std::max<std::size_t>(delaySamples, 1), 0.0f),
      feedback_(feedback) {
    tone_.Lowpass(toneHz, 0.707);
}

void PingPongDelay::Process(float input, float& left, float& right) {
    left = left_[pos_];
    right = right_[pos_];
    // The input enters on the left; what comes out of the right returns, darker, to the left.
    left_[pos_] = input + tone_.Process(right) * feedback_;
    right_[pos_] = left * feedback_;
    if (++pos_ == left_.size()) pos_ = 0;
}

}  // namespace audiogen
