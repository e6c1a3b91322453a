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
    virtual void startWithTarget(Node* target) {
        target_ = target;
        ++runs_;
    }
    virtual void stop() { target_ = nullptr; }
    // Advances by `dt` seconds of scaled time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

  protected:
    // A composite calls into user code (a call-function child may stop or restart the very action
    // that is running it); it goes on only while the run it started is still the current one.
    unsigned run() const { return runs_; }
    bool stillRunning(unsigned run) const { return target_ != nullptr && runs_ == run; }

    Node* target_ = nullptr;
    int tag_ = kNoTag;

  private:
    friend class ActionManager;
    // Forgets the target without stop(): the manager uses it for a target in its destructor, whose
    // derived parts are already gone.
    void detach() { target_ = nullptr; }

    unsigned runs_ = 0;
};

// An action with a duration: step accumulates elapsed time and calls update with progress 0..1.
// The whole of every step counts (a one-second action finishes in the step where one second has
// elapsed); a zero duration takes effect in the first step.
class FiniteTimeAction : public Action {
  public:
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Progress 0..1 (1 exactly on the finishing step).
    virtual void update(float progress) = 0;
    // How composites drive their children: to `progress` of the way through, keeping elapsed() and
    // isDone() true to it (so that stop() can tell a finished run from an interrupted one).
    void seek(float progress);

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    // For composites: starts `child` on this action's target unless `started`, drives it to
    // `progress` and, when `finished`, stops it. False when this action was stopped or restarted
    // meanwhile (a call-function inside may do either), and the composite must return at once.
    bool driveChild(FiniteTimeAction& child, bool& started, float progress, bool finished, unsigned myRun);
    float duration_;
    float elapsed_ = 0;
    bool firstStep_ = true;
};

// A fresh copy of `action` as its own type (composites keep private copies of their children).
template <typename T>
RefPtr<T> cloneAs(const T& action) {
    RefPtr<Action> copy = action.clone();
    return RefPtr<T>(static_cast<T*>(copy.get()));
}

}  // namespace vorn
