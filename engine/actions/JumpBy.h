#pragma once
// Hops: the target moves by (or to) a point while bouncing `jumps` times in parabolas of `height`
// points above the straight line, and lands exactly on the end point.

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace vorn {

class JumpBy : public FiniteTimeAction {
  public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps);

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    Vec2 start_;
    Vec2 delta_;
    float height_;
    int jumps_;
};

class JumpTo final : public JumpBy {
  public:
    static RefPtr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps);

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;

  private:
    Vec2 goal_;
};

}  // namespace vorn
