#pragma once
// Runs actions one after another; the duration is the sum of theirs. Time carries over exactly: an
// action finishes in the step where its share of time has elapsed and the next one starts in the
// same step with what is left (instant ones take effect there), so a call-function after a
// one-second move runs in the step where one second has elapsed. Each action starts from the
// target's state when its turn comes.

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"

namespace vorn {

class Sequence final : public FiniteTimeAction {
  public:
    // Any number of actions (null ones are left out with a log line); the sequence keeps copies.
    template <typename... Actions>
    static RefPtr<Sequence> create(const Actions&... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    explicit Sequence(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;  // when each action's turn comes, from the sequence's start
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace vorn
