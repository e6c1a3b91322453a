#pragma once
// Waits: an action that changes nothing for its duration (the pauses inside sequences).

#include "engine/actions/Action.h"

namespace vorn {

class DelayTime final : public FiniteTimeAction {
  public:
    static RefPtr<DelayTime> create(float duration) { return make<DelayTime>(duration); }
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}

    RefPtr<Action> clone() const override { return make<DelayTime>(duration_); }
    void update(float) override {}
};

}  // namespace vorn
