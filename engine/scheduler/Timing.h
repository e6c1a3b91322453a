#pragma once
// Comparisons of accumulated frame time. Summing 1/60 s sixty times in single precision gives
// 0.9999997, so "one second has elapsed" must tolerate the rounding of the sum, or every timed
// thing would finish one frame late.

#include <algorithm>

namespace vorn {

// True when `elapsed` has reached `mark`, within a rounding tolerance far below one frame.
inline bool timeReached(float elapsed, float mark) {
    return elapsed >= mark - 1e-4f * std::max(1.0f, mark);
}

}  // namespace vorn
