// The character's animation state, chosen once a frame from its motion and the contacts of the last
// simulation step. The rules run in a fixed order and each sees what the ones before it decided, so a
// frame can pass through several states; only the animation of each change is started.

#include <string>

#include "engine/actions/Animate.h"
#include "engine/resources/AnimationCache.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/util/Utilities.h"

namespace {

using State = PhysicObject::State;

// Names kept as strings once, so that choosing a state every frame allocates nothing.
const std::string kIdle = "korvath_idle";
const std::string kRun = "korvath_run";
const std::string kJumpStraight = "korvath_jump_straight";
const std::string kJumpSide = "korvath_jump_side";
const std::string kJumpDown = "korvath_jump_down";
const std::string kLand = "korvath_land";
const std::string kJumpSideWall = "korvath_jump_side_wall";
const std::string kAgainstWallFrame = "korvath_againstWall.png";
const std::string kJetpackFrames[2] = {"korvath_jump_jetpack.png", "korvath_jump_jetpack_2.png"};
const std::string kThrowingFrame = "Korv_ThrowingStar_001.png";
const std::string kInWebFrame = "korvath_in_web.png";

bool isOneOf(int state, std::initializer_list<int> states) {
    for (int s : states)
        if (state == s) return true;
    return false;
}

// Starts the named animation over, once. Against a wall this happens every frame; when that
// animation is all the character runs, the running action is rewound in place, which is what stopping
// it and running a new one gives, without making one each frame.
void replay(PhysicObject& body, const std::string& name) {
    auto* running = dynamic_cast<vorn::Animate*>(body.getActionByTag(Utilities::kAnimationActionTag));
    if (running && body.numberOfRunningActions() == 1 &&
        running->animation() == vorn::AnimationCache::get().animationByName(name)) {
        running->restart();
        return;
    }
    Utilities::runAnimationOnNode(&body, name, false);
}

}  // namespace

void GameLayer::updateAnimationState() {
    PhysicObject& body = *character;
    int& state = body.state;
    const bool rising = velocity.y > 0;
    const bool falling = velocity.y < 0;
    const bool moving = horizontalSpeed != 0;
    const bool touchesWall = body.againstLeftWall || body.againstRightWall;
    const bool wasAtWall = wasAgainstLeftWall || wasAgainstRightWall;
    auto play = [&](int next, const std::string& name, bool loop) {
        state = next;
        Utilities::runAnimationOnNode(&body, name, loop);
    };

    // 1. Holding jump cuts a landing short.
    if (state == State::kLanding && jumpHeld) {
        state = State::kIdle;
        body.stopAllActions();
    }
    // 2. A platform counts as ground for the choice of animation only.
    const bool onGroundBefore = body.onGround;
    if (platform) body.onGround = true;
    const bool onGround = body.onGround;

    if (state == State::kFalling && onGround) play(State::kLanding, kLand, false);
    if (isOneOf(state, {State::kIdle, State::kRunning, State::kLanding}) && !moving && rising)
        play(State::kJumpingStraight, kJumpStraight, false);
    if ((state == State::kJumpingStraight && moving) || (state == State::kFalling && jumpHeld && touchesWall))
        play(State::kJumpingSideways, kJumpSide, false);
    if (isOneOf(state, {State::kIdle, State::kRunning, State::kLanding, State::kAgainstWall}) && moving &&
        (rising || jumpHeld))
        play(State::kJumpingSideways, kJumpSide, false);
    if (state == State::kJumpingSideways && touchesWall) replay(body, kJumpSide);
    if (isOneOf(state,
                {State::kAgainstWall, State::kJumpingSideways, State::kJumpingStraight, State::kThrowing}) &&
        falling)
        play(State::kFalling, kJumpDown, true);
    if (state == State::kRunning && falling && !onGround) play(State::kFalling, kJumpDown, true);
    // 10. Idle once still on the ground, a landing only when its animation is over.
    if (state != State::kIdle && !moving && onGround &&
        (isOneOf(state, {State::kRunning, State::kAgainstWall, State::kThrowing}) ||
         (state == State::kLanding && body.numberOfRunningActions() == 0)))
        play(State::kIdle, kIdle, true);
    if (isOneOf(state, {State::kIdle, State::kLanding, State::kThrowing, State::kAgainstWall}) && moving &&
        onGround)
        play(State::kRunning, kRun, true);
    // 12. Off the wall after a wall jump: carry on as a sideways jump.
    if (state == State::kWallJump && !wasAgainstRightWall && !wasAgainstLeftWall) {
        body.stopAllActions();
        play(State::kThrowing, kJumpSide, false);
    }
    // 13-14. Wall slide and wall jump take their facing from the wall alone.
    const float wallFacing = wasAgainstLeftWall ? -1.0f : 1.0f;
    if (falling && wasAtWall) {
        state = State::kAgainstWall;
        Utilities::setFrameOnNode(&body, kAgainstWallFrame);
        body.setScaleX(wallFacing);
    }
    if (canWallJump && state != State::kWallJump && rising && wasAtWall) {
        play(State::kWallJump, kJumpSideWall, false);
        body.setScaleX(wallFacing);
    }
    // 15-17. Poses that override the animation for this frame.
    if (powers[Power::Jetpack] && !onGround && jumpHeld)
        Utilities::setFrameOnNode(&body, kJetpackFrames[Utilities::rdm(0, 2) == 0 ? 0 : 1]);
    if (forceThrow) {
        state = State::kThrowing;
        Utilities::setFrameOnNode(&body, kThrowingFrame);
    }
    if (inWeb) Utilities::setFrameOnNode(&body, kInWebFrame);

    body.onGround = onGroundBefore;
}
