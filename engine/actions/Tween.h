#pragma once
// An action that carries one property of its target from its value at the start to a goal,
// linearly in progress, and lands exactly on the goal. `Property` says what is read and written and
// how the goal follows from the start value and the parameter (to a value, or by an amount).
// Relative forms are not stacked: a move-by sets start + progress × amount, whatever else moved
// the node meanwhile.

#include <utility>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace vorn {

template <typename V>
struct TweenSpan {
    V from;
    V to;
};

template <typename Property>
class Tween final : public FiniteTimeAction {
  public:
    using Param = typename Property::Param;
    using Value = typename Property::Value;

    // The arguments after the duration make the parameter: MoveBy::create(1, 10, 0) or
    // MoveBy::create(1, Vec2(10, 0)); ScaleTo::create(1, 2) or ScaleTo::create(1, 2, 3).
    template <typename... Args>
    static RefPtr<Tween> create(float duration, Args&&... args) {
        return make<Tween>(duration, Param(std::forward<Args>(args)...));
    }

    Tween(float duration, Param param) : FiniteTimeAction(duration), param_(param) {}

    RefPtr<Action> clone() const override { return make<Tween>(duration_, param_); }

    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        span_ = Property::span(Property::get(*target), param_);
    }

    void update(float progress) override {
        Property::set(*target_, progress >= 1 ? span_.to : span_.from + (span_.to - span_.from) * progress);
    }

  private:
    Param param_;
    TweenSpan<Value> span_{};
};

}  // namespace vorn
