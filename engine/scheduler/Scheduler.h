#pragma once
// Runs one frame of game time: first the action manager steps every running action, then every
// node's per-frame update (in the order they were scheduled), then every named callback (in the
// order each was first scheduled). Targets off stage are skipped; the time scale multiplies every dt.
// Nothing here allocates per frame; entries added or removed during a frame take effect safely:
// an entry removed before its turn does not run, one added during a frame first runs in the next.
//
// Intervals: a callback fires when the time toward its next firing reaches the interval (first the
// delay, when one is given), at most once per frame, and is passed the time since it last fired (or
// since it was scheduled). The remainder past the interval is kept, so that the average rate stays
// one per interval at any frame time or time scale; after a frame longer than an interval the
// missed firings are dropped, not caught up in a burst.

#include <functional>
#include <string>

namespace vorn {

class Node;
class ActionManager;

class Scheduler {
  public:
    explicit Scheduler(ActionManager& actions);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(Node* target) const;

    // `repeat` more firings after the first (Node::kRepeatForever: without end). Re-scheduling an
    // existing (target, key) keeps its place, its elapsed time, its delay, its repeat count and its
    // callback and changes only its interval.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    // The per-frame update and every named callback of `target`; its actions are untouched.
    void unscheduleAll(Node* target);

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }

    // Every update and callback of every target (a clean scheduler for the next scene or test).
    void clear();

    // One frame of `dt` seconds of real time.
    void tick(float dt);

  private:
    struct Impl;
    Impl* impl_;
    ActionManager& actions_;
    float timeScale_ = 1;
};

}  // namespace vorn
