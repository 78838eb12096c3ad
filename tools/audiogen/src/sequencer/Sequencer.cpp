/*
 * Renders a track's notes in batches on several threads, then adds them to the buses on the
 * calling thread. Each worker writes only its own slot of the batch, so rendering needs no locks,
 * and the shared buses are touched only after ParallelFor has joined its threads. MixInto treats a
 * bus as a ring, which is what carries a note's tail over the loop point.
 */
#include "sequencer/Sequencer.hpp"

#include <algorithm>

#include "sequencer/ParallelFor.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {
namespace {

// Notes rendered at once before they are mixed; bounds the memory held by finished notes.
constexpr std::size_t kBatch = 64;

// A route may name both a stereo and a mono bus, and each then gets the note. Empty buses are
// skipped because the modulo below would divide by zero.
void MixInto(const Stereo& note, std::size_t start, const Route& route) {
    if (route.stereo != nullptr && route.stereo->Frames() > 0) {
        Stereo& bus = *route.stereo;
        std::size_t at = start % bus.Frames();
        for (std::size_t i = 0; i < note.Frames(); ++i) {
            bus.left[at] += note.left[i] * route.gain;
            bus.right[at] += note.right[i] * route.gain;
            if (++at == bus.Frames()) at = 0;  // the tail wraps to the loop's start
        }
    }
    if (route.mono != nullptr && !route.mono->empty()) {
        Mono& bus = *route.mono;
        // The mono send takes the average of left and right, times the route's gain.
        const float half = 0.5f * route.gain;
        std::size_t at = start % bus.size();
        for (std::size_t i = 0; i < note.Frames(); ++i) {
            bus[at] += (note.left[i] + note.right[i]) * half;
            if (++at == bus.size()) at = 0;
        }
    }
}

}  // namespace

void Sequencer::Play(const Track& track, const Instrument& instrument,
                     const std::vector<Route>& routes) const {
    const std::vector<NoteEvent>& events = track.events;
    for (std::size_t first = 0; first < events.size(); first += kBatch) {
        const std::size_t count = std::min(kBatch, events.size() - first);
        std::vector<Stereo> notes(count);
        ParallelFor(count, [&](std::size_t k) {
            const NoteEvent& event = events[first + k];
            Voice voice;
            voice.frequency = MidiToHz(event.note);
            voice.gate = event.length * tempo_.SecondsPerStep();
            voice.velocity = event.velocity;
            voice.pan = event.pan;
            // Goes through SampleAt so the time matches the rounded sample where the note is mixed
            // in.
            voice.songTime = SecondsAt(tempo_.SampleAt(event.step));
            // Uses the note's index in the whole track, so the batch size does not affect the
            // seed; the + 1 keeps the first note from getting seed 0.
            voice.seed = static_cast<std::uint32_t>((first + k + 1) * 2654435761u);
            notes[k] = Stereo(SamplesIn(voice.gate + instrument.Tail()));
            instrument.Render(voice, notes[k]);
        });
        // Mixed in note order, so the sums are the same whatever the threads did.
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t start = tempo_.SampleAt(events[first + k].step);
            for (const Route& route : routes)
                MixInto(notes[k], start, route);
        }
    }
}

}  // namespace audiogen
