#pragma once
// Plays a track through an instrument into one or more buses of a looped song.
#include <vector>

#include "sequencer/Instrument.hpp"
#include "sequencer/Tempo.hpp"
#include "sequencer/Track.hpp"
#include "synth/Stereo.hpp"

namespace audiogen {

// Where a track's sound goes and how loud: a stereo bus, or a mono effect send.
struct Route {
    Stereo* stereo = nullptr;
    Mono* mono = nullptr;
    float gain = 1.0f;
};

class Sequencer {
  public:
    explicit Sequencer(Tempo tempo) : tempo_(tempo) {}

    // Every note of `track` is rendered and added to each route. Buses are one loop long, so the
    // notes ringing past the end sound over the beginning.
    void Play(const Track& track, const Instrument& instrument,
              const std::vector<Route>& routes) const;

  private:
    Tempo tempo_;
};

}  // namespace audiogen
