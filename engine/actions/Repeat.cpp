/*
 * Drives one inner action through round after round, starting it afresh for each. Repeat derives
 * the round from overall progress and counts finished rounds, while RepeatForever adds up step
 * times itself. Both keep a flag for whether the inner action is started, which stop() uses to
 * stop it only when needed.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/actions/ActionGroup.h"
#include "engine/scheduler/Timing.h"

namespace vorn {

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, unsigned times) {
    return make<Repeat>(action, times);
}

Repeat::Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times)
    : FiniteTimeAction(0), inner_(copyOrNothing(action, "Repeat")), times_(times) {
    // A negative inner duration counts as zero, here and in update.
    duration_ = std::max(inner_->duration(), 0.0f) * static_cast<float>(times_);
}

RefPtr<Action> Repeat::clone() const {
    return make<Repeat>(inner_, times_);
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    rounds_ = 0;
    innerStarted_ = false;
}

void Repeat::update(float progress) {
    // Taken before the child runs, since its code may end or restart this action.
    const unsigned myRun = run();
    const bool end = progress >= 1;
    const float t = end ? duration_ : progress * duration_;
    const float d = std::max(inner_->duration(), 0.0f);
    // One call may finish several rounds. With d = 2 and 3 rounds, progress 0.5 gives t = 3: round
    // 0 finishes, then round 1 gets local = (3 − 2) / 2 = 0.5 and the loop returns.
    while (rounds_ < times_) {
        const float roundStart = d * static_cast<float>(rounds_);
        const bool finished = end || timeReached(t, roundStart + d);
        const float local = finished || d <= 0 ? 1.0f : std::clamp((t - roundStart) / d, 0.0f, 1.0f);
        if (!driveChild(*inner_, innerStarted_, local, finished, myRun) || !finished) return;
        ++rounds_;
    }
}

void Repeat::stop() {
    if (innerStarted_) {
        // Cleared first, so that a nested stop() does not stop the inner action twice.
        innerStarted_ = false;
        inner_->stop();
    }
    FiniteTimeAction::stop();
}

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<FiniteTimeAction>& action) {
    return make<RepeatForever>(action);
}

RepeatForever::RepeatForever(const RefPtr<FiniteTimeAction>& action)
    : inner_(copyOrNothing(action, "RepeatForever")) {}

RefPtr<Action> RepeatForever::clone() const {
    return make<RepeatForever>(inner_);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    innerStarted_ = false;
}

void RepeatForever::step(float dt) {
    const unsigned myRun = run();
    const float d = inner_->duration();
    elapsed_ += std::max(dt, 0.0f);
    for (;;) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        const bool finished = d <= 0 || timeReached(elapsed_, d);
        // A duration of zero or less sets finished, so the division is never reached with it.
        inner_->seek(finished ? 1.0f : elapsed_ / d);
        if (!stillRunning(myRun) || !finished) return;
        innerStarted_ = false;
        inner_->stop();
        if (!stillRunning(myRun)) return;
        // Without this return, a round that takes no time would keep the loop going forever.
        if (d <= 0) {
            elapsed_ = 0;
            return;
        }
        // The surplus goes to the next round: with d = 1, an elapsed time of 1.2 leaves 0.2.
        elapsed_ = std::max(elapsed_ - d, 0.0f);
    }
}

void RepeatForever::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    Action::stop();
}

}  // namespace vorn
