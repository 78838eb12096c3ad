#pragma once
// Seeded noise and random choices. The generator keeps its own small PRNG so that every build
// writes the same bytes, independent of any library's random engine.
#include <cstdint>

namespace audiogen {

class Noise {
  public:
    explicit Noise(std::uint32_t seed);

    float White();  // uniform in [-1, 1]
    float Pink();   // -3 dB per octave, roughly unit peak
    float Brown();  // -6 dB per octave, roughly unit peak
    float Uniform(float min, float max);
    int Int(int min, int max);  // in [min, max)

  private:
    std::uint32_t Step();

    std::uint32_t state_;
    float pink_[7] = {};
    float brown_ = 0.0f;
};

}  // namespace audiogen
