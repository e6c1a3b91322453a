/*
 * Places the target on the straight line from its start position and adds a vertical lift for the
 * current hop. The "to" form shares this update and only works out its delta at the start of each
 * run.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace vorn {

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : FiniteTimeAction(duration), delta_(delta), height_(height), jumps_(jumps) {}

RefPtr<Action> JumpBy::clone() const {
    return make<JumpBy>(duration_, delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->position();
}

void JumpBy::update(float progress) {
    if (progress >= 1) {
        // Set directly, so the landing point does not depend on rounding in the hop formula.
        target_->setPosition(start_ + delta_);
        return;
    }
    // Each hop is the parabola 4·h·f·(1 − f) over its share f of the way.
    float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    // The factor 4 makes the peak equal height_: with 2 jumps, progress 0.25 gives hop 0.5 and
    // lift height_ · 4 · 0.5 · 0.5 = height_.
    float lift = height_ * 4 * hop * (1 - hop);
    target_->setPosition(start_ + delta_ * progress + Vec2(0, lift));
}

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return make<JumpTo>(duration, position, height, jumps);
}

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : JumpBy(duration, Vec2(), height, jumps), goal_(position) {}

RefPtr<Action> JumpTo::clone() const {
    // Passes the goal, as delta_ belongs to one run and its start position.
    return make<JumpTo>(duration_, goal_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base call, which sets start_.
    delta_ = goal_ - start_;
}

}  // namespace vorn
