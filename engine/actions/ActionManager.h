#pragma once
// Holds the running actions of every node and steps them once per frame (only for nodes on stage).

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
    void removeAllActionsFromTarget(Node* target);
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
