/*
 * Filters one sample per call: set turns cutoff and q into coefficients, and process advances two
 * stored states that set leaves alone, so a sweep doesn't interrupt the signal. Call set first,
 * since the coefficients start at zero.
 */
#include "tools/assetgen/SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void SynthFilter::set(double cutoff, double q) {
    // The tangent below shoots up towards half the sample rate; the limit is 19845 Hz at 44100.
    double fc = std::clamp(cutoff, 10.0, rate_ * 0.45);
    g_ = std::tan(M_PI * fc / rate_);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float SynthFilter::process(float in) {
    double v3 = in - s2_;
    double v1 = a1_ * s1_ + a2_ * v3;
    double v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2 * v1 - s1_;
    s2_ = 2 * v2 - s2_;
    switch (mode_) {
        case Mode::LowPass:
            return static_cast<float>(v2);
        case Mode::BandPass:
            return static_cast<float>(v1);
        case Mode::HighPass:
            return static_cast<float>(in - k_ * v1 - v2);
    }
    return static_cast<float>(v2);
}

}  // namespace assetgen
