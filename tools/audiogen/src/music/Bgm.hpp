#pragma once
// The background music "bgm", mixed and mastered as one seamless loop.
#include "synth/Stereo.hpp"

namespace audiogen {

Stereo MakeBgm();

}  // namespace audiogen
