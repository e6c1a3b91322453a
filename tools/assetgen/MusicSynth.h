#pragma once
// Renders a composed track into one seamless stereo loop: every note's tail that runs past the end
// of the loop is folded back onto its start, and the send effects run as if the loop repeated.

#include <vector>

#include "tools/assetgen/MusicScore.h"

namespace assetgen {

class MusicSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // Interleaved stereo samples in [-1, 1], exactly one loop long.
    static std::vector<float> render(const MusicTrack& track);
};

}  // namespace assetgen
