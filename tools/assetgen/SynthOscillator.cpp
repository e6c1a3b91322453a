/*
 * Produces one sample per call from a phase in [0, 1) that advances by freq / sampleRate,
 * smoothing the jumps of saw and square with blep.
 */
#include "tools/assetgen/SynthOscillator.h"

#include <algorithm>

#include "tools/assetgen/SineTable.h"

namespace assetgen {

// Nonzero only within one step of the wrap, running from 0 up to 1 before it and from -1 back to 0
// after it.
double SynthOscillator::blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float SynthOscillator::next(double freq, double sampleRate, double duty) {
    // Below 0.5 the two blep zones can't overlap, and one subtraction is enough to wrap the phase.
    double dt = std::clamp(freq / sampleRate, 0.0, 0.49);
    double t = phase_;
    double out = 0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.0 * M_PI * t);
            break;
        case Wave::Saw:
            out = 2.0 * t - 1.0 - blep(t, dt);
            break;
        // The triangle's harmonics fall fast enough that it needs no edge correction.
        case Wave::Triangle:
            out = 1.0 - 4.0 * std::fabs(t - 0.5);
            break;
        case Wave::Square: {
            double d = std::clamp(duty, 0.05, 0.95);
            out = (t < d ? 1.0 : -1.0) + blep(t, dt) - blep(std::fmod(t + 1.0 - d, 1.0), dt);
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(out);
}

}  // namespace assetgen
