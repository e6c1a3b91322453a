#pragma once
// The send effects of the music mix, run on one loop as if it repeated: every effect first runs over
// the end of the loop and then over all of it, so that echoes and reverb leaving the end are
// heard again at its start and the loop joins without a seam.

#include <cstddef>
#include <vector>

namespace assetgen {

class MusicEffects {
  public:
    // A ping-pong echo of the (left + right) send; delay in samples, feedback below 1.
    static void loopEcho(std::vector<float>& left, std::vector<float>& right, std::size_t delay,
                         double feedback);
    // A small room: parallel damped combs into allpasses, slightly different per side.
    static void loopReverb(std::vector<float>& left, std::vector<float>& right);
};

}  // namespace assetgen
