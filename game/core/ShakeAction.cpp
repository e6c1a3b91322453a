#include "game/core/ShakeAction.h"

#include <cstdlib>

#include "engine/scene/Node.h"

namespace {

// Uniform in [low, high], from the game's one generator.
float randomBetween(float low, float high) {
    return low + (high - low) * (float(lrand48()) / 2147483648.0f);
}

}  // namespace

vorn::RefPtr<ShakeAction> ShakeAction::actionWithDuration(float duration, float strength) {
    return actionWithDuration(duration, strength, strength);
}

vorn::RefPtr<ShakeAction> ShakeAction::actionWithDuration(float duration, float strengthX, float strengthY) {
    return vorn::make<ShakeAction>(duration, strengthX, strengthY);
}

ShakeAction::ShakeAction(float duration, float x, float y)
    : vorn::FiniteTimeAction(duration), strengthX(x), strengthY(y) {}

vorn::RefPtr<vorn::Action> ShakeAction::clone() const {
    return actionWithDuration(duration(), strengthX, strengthY);
}

void ShakeAction::startWithTarget(vorn::Node* target) {
    vorn::FiniteTimeAction::startWithTarget(target);
    initialX = target->position().x;
    initialY = target->position().y;
}

void ShakeAction::update(float) {
    // Absolute, not around the initial position: the shaken scene normally sits
    // at the origin.
    const float x = randomBetween(-strengthX, strengthX);
    const float y = randomBetween(-strengthY, strengthY);
    target_->setPosition(x, y);
}

// Also when stopped early (a restart stops every action of the scene): the scene goes back to where the
// shake found it, rather than staying off by a random offset for the rest of the level.
void ShakeAction::stop() {
    if (target_) target_->setPosition(initialX, initialY);
    vorn::FiniteTimeAction::stop();
}
