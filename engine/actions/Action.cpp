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
    if (duration_ > 0 && !timeReached(elapsed_, duration_))
        progress = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    update(progress);
}

bool FiniteTimeAction::isDone() const {
    return !firstStep_ && timeReached(elapsed_, duration_);
}

void FiniteTimeAction::seek(float progress) {
    elapsed_ = progress * duration_;
    firstStep_ = false;
    update(progress);
}

}  // namespace vorn
