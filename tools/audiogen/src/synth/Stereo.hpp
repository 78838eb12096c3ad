#pragma once
// A two-channel buffer. Music is rendered on a circle: writes past the end wrap to the start,
// so the tail of the last bar sounds over the first and the loop has no seam.
#include <cstddef>

#include "synth/Audio.hpp"

namespace audiogen {

struct Stereo {
    Mono left;
    Mono right;

    Stereo() = default;
    explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    std::size_t Frames() const { return left.size(); }

    // Adds at frame `index` modulo the length (the buffer is one loop of music).
    void AddWrapped(std::size_t index, float l, float r) {
        const std::size_t i = index % left.size();
        left[i] += l;
        right[i] += r;
    }

    // Interleaved L R L R ..., the layout of a stereo WAV file.
    Mono Interleaved() const;
};

}  // namespace audiogen
