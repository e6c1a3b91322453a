/*
 * Walks a list of actions with one cursor, using start times summed up in the constructor. Each
 * update finishes as many actions as the time covers and leaves the cursor on the first unfinished
 * one, which is also the only one stop() has to stop.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/scheduler/Timing.h"

namespace vorn {

Sequence::Sequence(const ActionList& actions) : ActionGroup(actions, "Sequence") {
    for (const auto& a : actions_) {
        // Durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3.
        starts_.push_back(duration_);
        duration_ += std::max(a->duration(), 0.0f);
    }
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float progress) {
    const unsigned myRun = run();
    const bool end = progress >= 1;
    const float t = end ? duration_ : progress * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction& a = *actions_[current_];
        const float start = starts_[current_];
        if (!end && !timeReached(t, start)) return;
        const float d = a.duration();
        // With those durations, t = 2 finishes the first two and gives the third local = (2 − 1) /
        // 2 = 0.5.
        const bool finished = end || timeReached(t, start + d);
        const float local = finished || d <= 0 ? 1.0f : std::clamp((t - start) / d, 0.0f, 1.0f);
        if (!driveChild(a, currentStarted_, local, finished, myRun) || !finished) return;
        ++current_;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    FiniteTimeAction::stop();
}

}  // namespace vorn
