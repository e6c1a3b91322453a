#pragma once
// Plays an animation on a sprite: each frame for its delay, the last one left shown at the end.
// Nothing is restored when it ends or is stopped.

#include <cstddef>

#include "engine/actions/Action.h"
#include "engine/resources/Animation.h"

namespace vorn {

class Sprite;

class Animate final : public FiniteTimeAction {
  public:
    // A null animation (a name not registered) gives a log line and an action that does nothing and
    // lasts no time, so that callers need not check.
    static RefPtr<Animate> create(Animation* animation);
    explicit Animate(Animation* animation);

    Animation* animation() const { return animation_.get(); }

    RefPtr<Action> clone() const override { return make<Animate>(animation_.get()); }
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // Starts a running action over from its first frame, exactly as stopping it and running a fresh
    // one of the same animation on the same target would, but without making one. Nothing for an
    // action that is not running.
    void restart();

  private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    size_t shown_ = kNone;
};

}  // namespace vorn
