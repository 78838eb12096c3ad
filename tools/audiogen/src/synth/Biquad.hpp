#pragma once
// Second-order filter (the usual cookbook shapes), transposed direct form II.
// Coefficients may be changed between samples for sweeps; the state carries over.

namespace audiogen {

class Biquad {
  public:
    void Lowpass(double frequency, double q);
    void Highpass(double frequency, double q);
    // Band-pass with 0 dB at the centre.
    void Bandpass(double frequency, double q);
    void HighShelf(double frequency, double gainDb);

    float Process(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

    void Reset() { z1_ = z2_ = 0.0; }

  private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace audiogen
