#pragma once
// What the sequencer asks of an instrument: render one note into a fresh buffer.
#include <cstdint>

#include "synth/Stereo.hpp"

namespace audiogen {

struct Voice {
    double frequency = 440.0;
    double gate = 0.25;  // seconds the key is held
    float velocity = 1.0f;
    float pan = 0.0f;
    double songTime = 0.0;   // seconds from the start of the loop to the note's start
    std::uint32_t seed = 1;  // for anything random in the note; depends only on the note's place
};

class Instrument {
  public:
    virtual ~Instrument() = default;
    // How long the note keeps sounding after its key is released.
    virtual double Tail() const = 0;
    // Adds the note into `out`, which starts at the note's first sample and is gate + Tail() long.
    // Called from several threads at once, so it keeps no state between notes.
    virtual void Render(const Voice& voice, Stereo& out) const = 0;
};

}  // namespace audiogen
