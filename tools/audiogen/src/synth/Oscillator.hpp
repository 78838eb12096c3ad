#pragma once
// Phase-accumulator oscillator. Saw and square are band-limited with polyBLEP so high notes and
// fast sweeps do not alias into harsh whistles.

namespace audiogen {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
  public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}

    // One sample at `frequency` Hz, then advances the phase.
    float Next(double frequency);

    double Phase() const { return phase_; }

  private:
    Wave wave_;
    double phase_;  // in cycles, [0, 1)
};

}  // namespace audiogen
