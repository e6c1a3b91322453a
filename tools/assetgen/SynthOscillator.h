#pragma once
// A band-limited oscillator (polyBLEP edges) for sine, triangle, square/pulse and saw: the sharp
// waves would otherwise alias into audible whistles at the high pitches of effects and leads.

#include <cmath>

namespace assetgen {

class SynthOscillator {
  public:
    enum class Wave { Sine, Triangle, Square, Saw };

    explicit SynthOscillator(Wave wave, double phase = 0) : wave_(wave), phase_(phase) {}

    // One sample at `freq` Hz; `duty` is the pulse width of the square (0.5 = square).
    float next(double freq, double sampleRate, double duty = 0.5);
    double phase() const { return phase_; }

  private:
    static double blep(double t, double dt);

    Wave wave_;
    double phase_;
};

}  // namespace assetgen
