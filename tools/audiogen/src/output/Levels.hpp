#pragma once
// Measuring and setting levels, so that every effect sounds equally loud and nothing clips.
#include "synth/Audio.hpp"

namespace audiogen {

// Largest absolute sample.
float Peak(const Mono& samples);

// Loudness of the loudest 100 ms of a mono effect, in dB: the signal is weighted like the ear
// (low end cut, presence lifted) before its RMS is taken. Silence gives -300.
double LoudestMomentDb(const Mono& samples);

// RMS over the whole signal (any channel layout), in dB.
double RmsDb(const Mono& samples);

void ApplyGain(Mono& samples, double gain);

// Scales `samples` so that LoudestMomentDb reaches `targetDb`, unless that would push the peak
// above `ceilingDb`; then the peak decides. Returns the gain applied.
double NormaliseEffect(Mono& samples, double targetDb, double ceilingDb);

// Short fades at both ends, so no effect starts or stops with a click.
void Declick(Mono& samples, double fadeInSeconds, double fadeOutSeconds);

}  // namespace audiogen
