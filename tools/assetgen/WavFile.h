#pragma once
// 16-bit PCM WAV files: written by the sound generator, read back by its tests.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved
    double seconds() const {
        return channels && sampleRate ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0;
    }
};

class WavFile {
  public:
    // Mono samples in [-1, 1], clipped and rounded to 16 bits.
    static bool write(const std::string& path, const std::vector<float>& samples, int sampleRate);
    // Accepts only canonical PCM files; `error` says what is wrong with any other.
    static bool read(const std::string& path, WavInfo& info, std::string& error);
};

}  // namespace assetgen
