#pragma once
// A frame animation: sprite frames in order (a frame may repeat), each shown for its own delay.

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"

namespace vorn {

class Animation : public Ref {
  public:
    struct Frame {
        RefPtr<SpriteFrame> frame;  // null for a frame that was missing: its time is kept, nothing shows
        float delay;
        float start;  // from the start of the animation
    };

    static RefPtr<Animation> create() { return make<Animation>(); }
    // Every frame for the same `delay`.
    static RefPtr<Animation> create(const std::vector<RefPtr<SpriteFrame>>& frames, float delay);

    // A null frame (a name that was not found) logs and keeps its place in time, so that the
    // animation lasts what it should; a negative delay counts as none.
    void addFrame(RefPtr<SpriteFrame> frame, float delay);

    const std::vector<Frame>& frames() const { return frames_; }
    size_t frameCount() const { return frames_.size(); }
    // The sum of the delays.
    float duration() const { return duration_; }
    // The frame shown `time` seconds in: the last one whose start has been reached (the last frame
    // from the end on). Only for an animation with frames.
    size_t frameIndexAt(float time) const;

  private:
    std::vector<Frame> frames_;
    float duration_ = 0;
};

}  // namespace vorn
