#pragma once
// Timed actions that change a node over time. An action runs on one target at a time; the action
// manager owns running actions and drops each one in the step that finishes it.

#include "engine/base/Ref.h"

namespace vorn {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    // A fresh, unstarted copy (sequences and repeats replay their inner actions from copies).
    virtual RefPtr<Action> clone() const = 0;
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    // Advances by `dt` seconds of scaled time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
};

// An action with a duration: step accumulates elapsed time and calls update with progress 0..1.
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Progress 0..1 (1 exactly on the finishing step).
    virtual void update(float progress) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
    float elapsed_ = 0;
    bool firstStep_ = true;
};

}  // namespace vorn
