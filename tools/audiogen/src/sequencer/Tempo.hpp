#pragma once
// The song's grid: beats per minute and sixteenth-note steps.
#include <cmath>
#include <cstddef>

#include "synth/Audio.hpp"

namespace audiogen {

struct Tempo {
    double bpm = 120.0;
    static constexpr int kStepsPerBar = 16;

    double SamplesPerStep() const { return kSampleRate * 60.0 / bpm / 4.0; }
    double SecondsPerStep() const { return 60.0 / bpm / 4.0; }
    std::size_t SampleAt(double step) const {
        return static_cast<std::size_t>(std::llround(step * SamplesPerStep()));
    }
    std::size_t BarFrames() const { return SampleAt(kStepsPerBar); }
};

}  // namespace audiogen
