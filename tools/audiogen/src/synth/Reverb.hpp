#pragma once
// A Schroeder-style room (parallel damped combs into series all-passes), mono in, stereo out.
// Long, soft and dark: it is what makes the music sound like it is under water.
#include <cstddef>
#include <vector>

namespace audiogen {

class Reverb {
  public:
    // roomSize and damping in [0, 1].
    Reverb(float roomSize, float damping);

    void Process(float input, float& left, float& right);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
        float Process(float x, float feedback, float damp);
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
        float Process(float x);
    };

    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
    float feedback_;
    float damp_;
};

}  // namespace audiogen
