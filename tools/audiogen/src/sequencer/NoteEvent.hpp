#pragma once
// One note of a track, placed on the grid of sixteenth-note steps.

namespace audiogen {

struct NoteEvent {
    double step = 0.0;    // start, in steps from the beginning of the song
    double length = 1.0;  // how long the key is held, in steps
    int note = 60;        // MIDI note number (drums ignore it)
    float velocity = 1.0f;
    float pan = 0.0f;  // -1 left … +1 right
};

}  // namespace audiogen
