#pragma once
// The notes of the background music: a calm D-minor tune for a long dive, in five sections of
// eight bars (intro, drive, theme, bridge, finale) that thin out at the end to lead back into
// the intro when the music loops.
#include <cstddef>

#include "sequencer/Tempo.hpp"
#include "sequencer/Track.hpp"

namespace audiogen {

struct Score {
    Tempo tempo{108.0};
    int bars = 40;
    Track pad, bass, arp, lead, kick, snare, hat, bubbles;

    std::size_t LoopFrames() const { return tempo.BarFrames() * static_cast<std::size_t>(bars); }
};

Score ComposeBgm();

}  // namespace audiogen
