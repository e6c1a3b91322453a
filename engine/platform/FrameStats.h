#pragma once
// The runner's --stats line: once a second of wall time, what the frames of that second cost on
// average (update and drawing), the draw calls of the last frame, the cached textures and their memory,
// and the process's resident memory.

#include <chrono>
#include <string>

namespace vorn {

class FrameStats {
  public:
    // Takes the director's last frame into the running second; prints the line when a second is full.
    void frameDrawn();
    // Prints the line for the frames of a second not yet full (the end of a run).
    void finish();
    // The line for what has been gathered so far (empty before the first frame).
    std::string line() const;
    // The process's resident memory in bytes (0 where the system does not tell).
    static size_t residentBytes();

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point since_{};
    int frames_ = 0;
    double update_ = 0, draw_ = 0;
    int drawCalls_ = 0;
};

}  // namespace vorn
