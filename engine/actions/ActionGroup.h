#pragma once
// What sequences and spawns share: a private copy of each action given, made from any number of
// actions or a list, null ones left out with a log line.

#include <vector>

#include "engine/actions/Action.h"

namespace vorn {

using ActionList = std::vector<RefPtr<FiniteTimeAction>>;

// Copies of the non-null actions of `actions`; `kind` names the caller in the log line.
ActionList copyActions(const ActionList& actions, const char* kind);
// A copy of `action`, or for null (after a log line) a wait of no time, so that callers need not check.
RefPtr<FiniteTimeAction> copyOrNothing(const RefPtr<FiniteTimeAction>& action, const char* kind);

template <typename Derived>
class ActionGroup : public FiniteTimeAction {
  public:
    template <typename... Actions>
    static RefPtr<Derived> create(const Actions&... actions) {
        return make<Derived>(ActionList{RefPtr<FiniteTimeAction>(actions)...});
    }
    static RefPtr<Derived> create(const ActionList& actions) { return make<Derived>(actions); }

    RefPtr<Action> clone() const override { return make<Derived>(actions_); }

  protected:
    ActionGroup(const ActionList& actions, const char* kind)
        : FiniteTimeAction(0), actions_(copyActions(actions, kind)) {}

    ActionList actions_;
};

}  // namespace vorn
