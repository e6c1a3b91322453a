#pragma once
// A small fixed-sequence random source for the synthesisers (xorshift64*): the same seed gives the
// same noise on every machine, which keeps the generated pack byte-identical between builds.

#include <cstdint>
#include <string>

namespace assetgen {

class SynthRandom {
  public:
    explicit SynthRandom(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double bipolar() { return unit() * 2.0 - 1.0; }
    // Uniform integer in [0, n).
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

    // A seed derived from a name (FNV-1a), so every asset has noise of its own.
    static uint64_t seedFor(const std::string& name, uint64_t salt = 0) {
        uint64_t h = 0xcbf29ce484222325ull ^ salt;
        for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
        return h;
    }

  private:
    uint64_t state_;
};

}  // namespace assetgen
