/*
 * Copies a pattern's notes into the song, leaving the pattern reusable: step 4 placed at bar 2
 * becomes step 36.
 */
#include "sequencer/Track.hpp"

#include "sequencer/Tempo.hpp"

namespace audiogen {

void Track::Place(const Pattern& pattern, int bar, int transpose, float velocityScale) {
    for (NoteEvent event : pattern) {
        event.step += static_cast<double>(bar) * Tempo::kStepsPerBar;
        event.note += transpose;
        event.velocity *= velocityScale;
        events.push_back(event);
    }
}

}  // namespace audiogen
