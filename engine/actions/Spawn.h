#pragma once
// Runs actions side by side, all started together; the duration is the longest of theirs and each
// finishes at its own.

#include <vector>

#include "engine/actions/Action.h"

namespace vorn {

class Spawn final : public FiniteTimeAction {
  public:
    // Any number of actions (null ones are left out with a log line); the spawn keeps copies.
    template <typename... Actions>
    static RefPtr<Spawn> create(const Actions&... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    explicit Spawn(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<char> running_;  // per action: started and not finished
};

}  // namespace vorn
