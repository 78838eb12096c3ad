#pragma once
// A finished sound: its name (the game plays it by this name) and interleaved samples in [-1, 1].
#include <cstddef>
#include <string>

#include "synth/Audio.hpp"

namespace audiogen {

struct Clip {
    std::string name;
    int channels = 1;
    Mono samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

}  // namespace audiogen
