#include "music/Bgm.hpp"

#include <algorithm>
#include <cmath>

#include "music/Instruments.hpp"
#include "music/Score.hpp"
#include "output/Levels.hpp"
#include "sequencer/AroundLoop.hpp"
#include "sequencer/Sequencer.hpp"
#include "synth/Biquad.hpp"
#include "synth/Noise.hpp"
#include "synth/PingPongDelay.hpp"
#include "synth/Reverb.hpp"
#include "synth/Shaping.hpp"

namespace audiogen {
namespace {

// The bass and pads dip under each kick so the groove breathes. The gain depends only on the
// position in the loop, so it is the same on both sides of the loop point.
void DuckUnderKicks(Stereo& bus, const Score& score) {
    const std::size_t frames = bus.Frames();
    Mono gain(frames, 1.0f);
    const std::size_t reach = SamplesIn(0.5);
    for (const NoteEvent& kick : score.kick.events) {
        const std::size_t start = score.tempo.SampleAt(kick.step);
        for (std::size_t i = 0; i < reach; ++i) {
            // A 5 ms slope into the dip: a sudden gain step would click.
            const double t = SecondsAt(i);
            const double dip = 0.4 * kick.velocity * std::min(1.0, t / 0.005) * std::exp(-t / 0.09);
            float& g = gain[(start + i) % frames];
            g = std::min(g, static_cast<float>(1.0 - dip));
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        bus.left[i] *= gain[i];
        bus.right[i] *= gain[i];
    }
}

// Low rumble of moving water, swelling every four bars; filtered around the loop so it joins.
void AddWaterBed(Stereo& mix, const Score& score) {
    const std::size_t frames = mix.Frames();
    const double period = SecondsAt(score.tempo.BarFrames() * 4);
    Noise noise(0xDEE9);
    Mono channels[2] = {Mono(frames), Mono(frames)};
    for (Mono& channel : channels) {
        for (float& x : channel)
            x = noise.White();
        Biquad lowpass;
        lowpass.Lowpass(320.0, 0.6);
        FilterAroundLoop(channel, lowpass);
        Biquad rumbleCut;
        rumbleCut.Highpass(45.0, 0.7);
        FilterAroundLoop(channel, rumbleCut);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        const double swell = 0.6 + 0.4 * std::sin(kTwoPi * SecondsAt(i) / period);
        mix.left[i] += static_cast<float>(0.05 * swell * channels[0][i]);
        mix.right[i] += static_cast<float>(0.05 * swell * channels[1][i]);
    }
}

}  // namespace

Stereo MakeBgm() {
    const Score score = ComposeBgm();
    const std::size_t frames = score.LoopFrames();
    Stereo mix(frames);
    Stereo ducked(frames);
    Mono roomSend(frames, 0.0f);
    Mono echoSend(frames, 0.0f);
    const Sequencer sequencer(score.tempo);

    Pad pad(SecondsAt(score.tempo.BarFrames() * 8));
    Bass bass;
    Pluck pluck;
    Lead lead;
    Kick kick;
    Snare snare;
    Hat hat;
    Bubble bubble;
    sequencer.Play(score.pad, pad, {{&ducked, nullptr, 0.2f}, {nullptr, &roomSend, 0.22f}});
    sequencer.Play(score.bass, bass, {{&ducked, nullptr, 0.24f}});
    sequencer.Play(
        score.arp, pluck,
        {{&mix, nullptr, 0.28f}, {nullptr, &echoSend, 0.2f}, {nullptr, &roomSend, 0.24f}});
    sequencer.Play(
        score.lead, lead,
        {{&mix, nullptr, 0.32f}, {nullptr, &echoSend, 0.1f}, {nullptr, &roomSend, 0.3f}});
    sequencer.Play(score.kick, kick, {{&mix, nullptr, 0.42f}});
    sequencer.Play(score.snare, snare, {{&mix, nullptr, 0.24f}, {nullptr, &roomSend, 0.35f}});
    sequencer.Play(score.hat, hat, {{&mix, nullptr, 0.6f}, {nullptr, &roomSend, 0.1f}});
    sequencer.Play(score.bubbles, bubble, {{&mix, nullptr, 0.2f}, {nullptr, &roomSend, 0.4f}});

    DuckUnderKicks(ducked, score);
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] += ducked.left[i];
        mix.right[i] += ducked.right[i];
    }
    AddWaterBed(mix, score);

    // Echo on a dotted eighth, then a big soft room over everything that was sent.
    PingPongDelay echo(score.tempo.SampleAt(3), 0.38f, 2800.0);
    ProcessAroundLoop(echoSend, echo, 1.0f, mix);
    Reverb room(0.84f, 0.55f);
    ProcessAroundLoop(roomSend, room, 1.0f, mix);

    // Master: no sub-sonic energy, then level. Peaks stay well under full scale.
    for (Mono* channel : {&mix.left, &mix.right}) {
        Biquad dcCut;
        dcCut.Highpass(22.0, 0.7);
        FilterAroundLoop(*channel, dcCut);
    }
    const Mono both = mix.Interleaved();
    const double target = DbToGain(-17.0 - RmsDb(both));
    const double gain = std::min(target, DbToGain(-1.5) / std::max(Peak(both), 1e-6f));
    ApplyGain(mix.left, gain);
    ApplyGain(mix.right, gain);
    return mix;
}

}  // namespace audiogen
