#pragma once
// Sine and exponential decay by table and recurrence: the synthesisers evaluate them for every
// sample of every voice, where library calls would dominate the pack's generation time.

#include <cmath>

namespace assetgen {

class SineTable {
  public:
    // sin(2π · phase) for any phase, to about 1e-6.
    static float at(double phase) {
        static const Table table;
        double x = (phase - std::floor(phase)) * kSize;
        int i = static_cast<int>(x);
        float frac = static_cast<float>(x - i);
        return table.v[i] + (table.v[i + 1] - table.v[i]) * frac;
    }

  private:
    static constexpr int kSize = 4096;
    struct Table {
        float v[kSize + 1];
        Table() {
            for (int i = 0; i <= kSize; ++i) v[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kSize));
        }
    };
};

// exp(-t / tau) stepped one sample at a time.
class Decay {
  public:
    Decay(double tau, double sampleRate) : step_(std::exp(-1.0 / (tau * sampleRate))) {}
    double next() {
        double v = value_;
        value_ *= step_;
        return v;
    }

  private:
    double value_ = 1.0;
    double step_;
};

}  // namespace assetgen
