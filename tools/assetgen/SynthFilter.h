#pragma once
// A state-variable filter (trapezoidal form): stable at any cutoff below Nyquist and cheap to sweep,
// which the effects need for pitch-following and falling-cutoff sounds.

namespace assetgen {

class SynthFilter {
  public:
    enum class Mode { LowPass, HighPass, BandPass };

    SynthFilter(Mode mode, double sampleRate) : mode_(mode), rate_(sampleRate) {}

    // Cutoff in Hz (clamped below Nyquist), q from 0.5 (soft) up (resonant).
    void set(double cutoff, double q);
    float process(float in);
    void reset() { s1_ = s2_ = 0; }

  private:
    Mode mode_;
    double rate_;
    double g_ = 0, k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
    double s1_ = 0, s2_ = 0;
};

}  // namespace assetgen
