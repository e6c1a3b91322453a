/*
 * Starts every action on the same target and feeds each its own share of the common time. The
 * running_ flags tell update and stop() which actions still need attention.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/scheduler/Timing.h"

namespace vorn {

Spawn::Spawn(const ActionList& actions)
    : ActionGroup(actions, "Spawn"), running_(std::make_unique<bool[]>(actions_.size())) {
    for (const auto& a : actions_) duration_ = std::max(duration_, a->duration());
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    const unsigned myRun = run();
    // All flags are cleared before the first start, so a stop() during the loop reaches only
    // actions already begun.
    std::fill_n(running_.get(), actions_.size(), false);
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Set before the call, so that a stop() from inside it includes this action.
        running_[i] = true;
        actions_[i]->startWithTarget(target);
        if (!stillRunning(myRun)) return;
    }
}

void Spawn::update(float progress) {
    const unsigned myRun = run();
    const bool end = progress >= 1;
    const float t = end ? duration_ : progress * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        const float d = actions_[i]->duration();
        // With durations 1 and 4, progress 0.5 gives t = 2: the first is finished, the second gets
        // 2 / 4 = 0.5.
        const bool finished = end || timeReached(t, d);
        const float local = finished || d <= 0 ? 1.0f : std::clamp(t / d, 0.0f, 1.0f);
        if (!driveChild(*actions_[i], running_[i], local, finished, myRun)) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        actions_[i]->stop();
    }
    FiniteTimeAction::stop();
}

}  // namespace vorn
