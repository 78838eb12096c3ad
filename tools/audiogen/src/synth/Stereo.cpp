/*
 * Frame i of the two channels lands at 2i and 2i + 1, so three frames give six samples.
 */
#include "synth/Stereo.hpp"

namespace audiogen {

Mono Stereo::Interleaved() const {
    Mono out(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

}  // namespace audiogen
