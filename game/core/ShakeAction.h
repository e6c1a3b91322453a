#pragma once
// Shakes its target by placing it at a random offset from the origin on every step, and puts it back
// where it was when the shake ends or is stopped.

#include "engine/actions/Action.h"

class ShakeAction : public vorn::FiniteTimeAction {
  public:
    static vorn::RefPtr<ShakeAction> actionWithDuration(float duration, float strength);
    static vorn::RefPtr<ShakeAction> actionWithDuration(float duration, float strengthX, float strengthY);

    ShakeAction(float duration, float strengthX, float strengthY);

    vorn::RefPtr<vorn::Action> clone() const override;
    void startWithTarget(vorn::Node* target) override;
    void update(float progress) override;
    void stop() override;

    float initialX = 0;
    float initialY = 0;
    float strengthX;
    float strengthY;
};
