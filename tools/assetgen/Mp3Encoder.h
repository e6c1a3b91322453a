#pragma once
// MP3 encoding through LAME at a constant bit rate, made reproducible: no ID3 tag (it would carry
// nothing but could vary), and the LAME info frame filled in after encoding so that decoders trim
// the encoder's delay and padding and the loop stays gapless.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Mp3Encoder {
  public:
    // Interleaved stereo float samples in [-1, 1].
    static bool encode(const std::vector<float>& stereo, int sampleRate, int kbps, std::vector<uint8_t>& mp3,
                       std::string& error);
};

}  // namespace assetgen
