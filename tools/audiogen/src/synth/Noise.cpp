/*
 * Derives noise colours and random choices from one xorshift state. Each draw advances that state,
 * so adding or reordering calls changes every later value from the same object.
 */
#include "synth/Noise.hpp"

namespace audiogen {

// A zero state would stay zero under shifts and xors, so seed 0 is replaced.
Noise::Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

std::uint32_t Noise::Step() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Noise::White() {
    // The divisor is half of 2^32 - 1, so the largest draw maps to 1.
    return static_cast<float>(static_cast<double>(Step()) / 2147483647.5 - 1.0);
}

float Noise::Pink() {
    // Paul Kellet's economy filter bank.
    const float w = White();
    pink_[0] = 0.99886f * pink_[0] + w * 0.0555179f;
    pink_[1] = 0.99332f * pink_[1] + w * 0.0750759f;
    pink_[2] = 0.96900f * pink_[2] + w * 0.1538520f;
    pink_[3] = 0.86650f * pink_[3] + w * 0.3104856f;
    pink_[4] = 0.55000f * pink_[4] + w * 0.5329522f;
    pink_[5] = -0.7616f * pink_[5] - w * 0.0168980f;
    const float out =
        pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] + w * 0.5362f;
    // Set after the sum, so the next call adds this sample's noise one sample late.
    pink_[6] = w * 0.115926f;
    return out * 0.2f;
}

float Noise::Brown() {
    brown_ = (brown_ + 0.02f * White()) / 1.02f;
    return brown_ * 3.5f;
}

float Noise::Uniform(float min, float max) {
    // Dividing by 2^32 keeps unit below 1.
    const double unit = static_cast<double>(Step()) / 4294967296.0;
    return static_cast<float>(min + (max - min) * unit);
}

int Noise::Int(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(Step() % static_cast<std::uint32_t>(max - min));
}

}  // namespace audiogen
