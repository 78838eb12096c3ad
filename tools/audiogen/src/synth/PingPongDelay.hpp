#pragma once
// Echo that bounces between the left and right channel, each repeat darker than the last.
#include <cstddef>
#include <vector>

#include "synth/Biquad.hpp"

namespace audiogen {

class PingPongDelay {
  public:
    PingPongDelay(std::size_t delaySamples, float feedback, double toneHz);

    void Process(float input, float& left, float& right);

  private:
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t pos_ = 0;
    float feedback_;
    Biquad tone_;
};

}  // namespace audiogen
