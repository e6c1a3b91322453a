#pragma once
// The synthesised instruments of the music tracks: basses, leads, keys, pads and a drum kit. Each
// note is rendered on its own (mono) and placed into the mix by the music synthesiser.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class MusicInstrument {
  public:
    static constexpr int kSampleRate = 44100;

    static bool known(const std::string& name);
    // The instrument names, comma-separated, for messages.
    static std::string names();
    // One note held for `length` seconds at MIDI `pitch`, then released; `bright` (0..1) opens the
    // instrument's filter or modulation. Drums sound for their own length whatever `length` says.
    static std::vector<float> render(const std::string& name, double pitch, double length, double velocity,
                                     double bright, uint64_t seed);
};

}  // namespace assetgen
