/*
 * Builds a timeline of frames with precomputed start times, then finds the frame for a time by
 * binary search.
 */
#include "engine/resources/Animation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scheduler/Timing.h"

namespace vorn {

RefPtr<Animation> Animation::create(const std::vector<RefPtr<SpriteFrame>>& frames, float delay) {
    auto animation = make<Animation>();
    for (const auto& f : frames) animation->addFrame(f, delay);
    return animation;
}

void Animation::addFrame(RefPtr<SpriteFrame> frame, float delay) {
    if (!frame) log("Animation: frame %zu is missing; it shows nothing new for its time", frames_.size());
    if (delay < 0) {
        log("Animation: negative delay %g of frame %zu counted as none", static_cast<double>(delay),
            frames_.size());
        delay = 0;
    }
    // The start is the duration before this frame is added: delays 0.1, 0.2, 0.3 give starts 0,
    // 0.1, 0.3.
    frames_.push_back({std::move(frame), delay, duration_});
    duration_ += delay;
}

size_t Animation::frameIndexAt(float time) const {
    // The search needs starts that never decrease, which is why addFrame() turns negative delays
    // into 0. With the starts above, time 0.2 stops at index 2 and yields frame 1.
    auto reached = std::partition_point(frames_.begin(), frames_.end(),
                                        [time](const Frame& f) { return timeReached(time, f.start); });
    return reached == frames_.begin() ? 0 : static_cast<size_t>(reached - frames_.begin()) - 1;
}

}  // namespace vorn
