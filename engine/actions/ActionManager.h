#pragma once
// Holds the running actions of every node and steps them once per frame (only for nodes on stage).
// An action starts on its target when added and is first stepped by the next update (one added
// during an update, on any target, by the one after); a finished or removed action gets stop() and
// leaves the running count at once. Targets are not retained (a node drops its actions in its
// destructor), except while their actions are being stepped, so that a node removed by its own
// call-function lives until the step returns.

namespace vorn {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    // A target in its destructor (count 0) has its actions dropped without stop(): they must not
    // touch a half-destroyed node.
    void removeAllActionsFromTarget(Node* target);
    // Every action of every target (a clean manager for the next scene or test).
    void removeAllActions();
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActions(const Node* target) const;
    // Steps every action whose target is on stage; a finished action is removed in the same step.
    void update(float dt);

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace vorn
