#pragma once
// Replays an action: a number of times (Repeat, a finite action of n times its duration) or without
// end (RepeatForever, which never finishes). Each round restarts the action from the target's state
// at that moment, so a move-by repeated walks on. Time carries over between rounds; a round of zero
// duration runs once per repetition (Repeat) or once per step (RepeatForever).

#include "engine/actions/Action.h"

namespace vorn {

class Repeat final : public FiniteTimeAction {
  public:
    static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, unsigned times);
    Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times);

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned rounds_ = 0;  // finished rounds of this run
    bool innerStarted_ = false;
};

class RepeatForever final : public Action {
  public:
    static RefPtr<RepeatForever> create(const RefPtr<FiniteTimeAction>& action);
    explicit RepeatForever(const RefPtr<FiniteTimeAction>& action);

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    float elapsed_ = 0;  // into the current round
    bool innerStarted_ = false;
};

}  // namespace vorn
