#pragma once
// The notes one instrument plays over the whole song, built from short patterns.
#include <vector>

#include "sequencer/NoteEvent.hpp"

namespace audiogen {

using Pattern = std::vector<NoteEvent>;  // steps relative to the bar it is placed on

struct Track {
    std::vector<NoteEvent> events;

    void Add(const NoteEvent& event) { events.push_back(event); }

    // Places `pattern` at the start of `bar`, shifted by `transpose` semitones, louder or
    // softer by `velocityScale`.
    void Place(const Pattern& pattern, int bar, int transpose = 0, float velocityScale = 1.0f);
};

}  // namespace audiogen
