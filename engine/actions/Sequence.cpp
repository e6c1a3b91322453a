#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scheduler/Timing.h"

namespace vorn {

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return make<Sequence>(actions);
}

Sequence::Sequence(const std::vector<RefPtr<FiniteTimeAction>>& actions) : FiniteTimeAction(0) {
    for (const auto& a : actions) {
        if (!a) {
            log("Sequence: a null action left out");
            continue;
        }
        starts_.push_back(duration_);
        duration_ += std::max(a->duration(), 0.0f);
        actions_.push_back(cloneAs(*a));
    }
}

RefPtr<Action> Sequence::clone() const {
    return make<Sequence>(actions_);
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
        if (!currentStarted_) {
            currentStarted_ = true;
            a.startWithTarget(target_);
        }
        const float d = a.duration();
        const bool finished = end || timeReached(t, start + d);
        a.seek(finished || d <= 0 ? 1.0f : std::clamp((t - start) / d, 0.0f, 1.0f));
        // A call-function may have stopped (or stopped and restarted) this sequence.
        if (!stillRunning(myRun) || !finished) return;
        currentStarted_ = false;
        ++current_;
        a.stop();
        if (!stillRunning(myRun)) return;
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
