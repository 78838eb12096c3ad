#pragma once
// The band of the background music. Each instrument renders one note at a time; anything random
// (start phases, noise) is seeded from the note itself, so the song is the same on every build.
#include <cstdint>

#include "sequencer/Instrument.hpp"

namespace audiogen {

// Slow, warm chord bed: two detuned saws spread left and right, under a lowpass that breathes
// with the song (the sweep's period divides the loop, so it is the same at both ends).
class Pad : public Instrument {
  public:
    explicit Pad(double sweepPeriodSeconds) : sweepPeriod_(sweepPeriodSeconds) {}
    double Tail() const override { return 1.4; }
    void Render(const Voice& voice, Stereo& out) const override;

  private:
    double sweepPeriod_;
};

// Round bass: a sine for the weight, a filtered saw for the edge that opens on each note.
class Bass : public Instrument {
  public:
    double Tail() const override { return 0.08; }
    void Render(const Voice& voice, Stereo& out) const override;
};

// Bubbly arpeggio pluck: triangle with a little square, bright attack that closes quickly.
class Pluck : public Instrument {
  public:
    double Tail() const override { return 0.6; }
    void Render(const Voice& voice, Stereo& out) const override;
};

// Soft lead voice: a hollow square/triangle blend with delayed vibrato and a slight chorus.
class Lead : public Instrument {
  public:
    double Tail() const override { return 0.35; }
    void Render(const Voice& voice, Stereo& out) const override;
};

// Deep, short kick: a sine that falls from a knock to a low thump.
class Kick : public Instrument {
  public:
    double Tail() const override { return 0.45; }
    void Render(const Voice& voice, Stereo& out) const override;
};

// Soft snare: band-passed noise over a short tone.
class Snare : public Instrument {
  public:
    double Tail() const override { return 0.3; }
    void Render(const Voice& voice, Stereo& out) const override;
};

// Hi-hat and shaker: high-passed noise; the longer the note, the more open it rings.
class Hat : public Instrument {
  public:
    double Tail() const override { return 0.3; }
    void Render(const Voice& voice, Stereo& out) const override;
};

// A rising blip, as a bubble makes when it leaves the water.
class Bubble : public Instrument {
  public:
    double Tail() const override { return 0.12; }
    void Render(const Voice& voice, Stereo& out) const override;
};

}  // namespace audiogen
