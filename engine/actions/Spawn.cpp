#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scheduler/Timing.h"

namespace vorn {

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return make<Spawn>(actions);
}

Spawn::Spawn(const std::vector<RefPtr<FiniteTimeAction>>& actions) : FiniteTimeAction(0) {
    for (const auto& a : actions) {
        if (!a) {
            log("Spawn: a null action left out");
            continue;
        }
        duration_ = std::max(duration_, a->duration());
        actions_.push_back(cloneAs(*a));
    }
    running_.assign(actions_.size(), 0);
}

RefPtr<Action> Spawn::clone() const {
    return make<Spawn>(actions_);
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    const unsigned myRun = run();
    std::fill(running_.begin(), running_.end(), 0);
    for (size_t i = 0; i < actions_.size(); ++i) {
        running_[i] = 1;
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
        FiniteTimeAction& a = *actions_[i];
        const float d = a.duration();
        const bool finished = end || timeReached(t, d);
        a.seek(finished || d <= 0 ? 1.0f : std::clamp(t / d, 0.0f, 1.0f));
        if (!stillRunning(myRun)) return;
        if (!finished) continue;
        running_[i] = 0;
        a.stop();
        if (!stillRunning(myRun)) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = 0;
        actions_[i]->stop();
    }
    FiniteTimeAction::stop();
}

}  // namespace vorn
