/*
 * Turns elapsed time into progress from 0 to 1 and passes it to update(). step() adds time to what
 * a start has cleared, while seek() sets it directly for composites. driveChild() checks after
 * each start or seek of the child that its own run is still current.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/scheduler/Timing.h"

namespace vorn {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void FiniteTimeAction::step(float dt) {
    elapsed_ += std::max(dt, 0.0f);
    firstStep_ = false;
    float progress = 1;
    // At 0.5 s of 2 s progress is 0.25; a zero duration skips the division and gives 1.
    if (duration_ > 0 && !timeReached(elapsed_, duration_))
        progress = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    update(progress);
}

bool FiniteTimeAction::isDone() const {
    // Without the flag a zero duration would count as done before its first update().
    return !firstStep_ && timeReached(elapsed_, duration_);
}

void FiniteTimeAction::seek(float progress) {
    elapsed_ = progress * duration_;
    firstStep_ = false;
    update(progress);
}

bool FiniteTimeAction::driveChild(FiniteTimeAction& child, bool& started, float progress, bool finished,
                                  unsigned myRun) {
    if (!started) {
        started = true;
        child.startWithTarget(target_);
        if (!stillRunning(myRun)) return false;
    }
    child.seek(progress);
    if (!stillRunning(myRun) || !finished) return stillRunning(myRun);
    // Marked first: a stop() of this action from inside the child's stop() must not stop it twice.
    started = false;
    child.stop();
    return stillRunning(myRun);
}

}  // namespace vorn
