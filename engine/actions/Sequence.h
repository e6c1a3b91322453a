#pragma once
// Runs actions one after another; the duration is the sum of theirs. Time carries over exactly: an
// action finishes in the step where its share of time has elapsed and the next one starts in the
// same step with what is left (instant ones take effect there), so a call-function after a
// one-second move runs in the step where one second has elapsed. Each action starts from the
// target's state when its turn comes. Sequence::create(a, b, c) or a list.

#include <cstddef>
#include <vector>

#include "engine/actions/ActionGroup.h"

namespace vorn {

class Sequence final : public ActionGroup<Sequence> {
  public:
    explicit Sequence(const ActionList& actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    std::vector<float> starts_;  // when each action's turn comes, from the sequence's start
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace vorn
