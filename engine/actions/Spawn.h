#pragma once
// Runs actions side by side, all started together; the duration is the longest of theirs and each
// finishes at its own. Spawn::create(a, b, c) or a list.

#include <memory>

#include "engine/actions/ActionGroup.h"

namespace vorn {

class Spawn final : public ActionGroup<Spawn> {
  public:
    explicit Spawn(const ActionList& actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    std::unique_ptr<bool[]> running_;  // per action: started and not yet finished
};

}  // namespace vorn
