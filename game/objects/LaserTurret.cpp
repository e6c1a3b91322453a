/*
 * Sweeps with a repeating rotation tween and, each frame, turns the rotation reached so far into a
 * beam cut off by terrain. No flag says whether it is sweeping: the update starts a sweep whenever
 * no action runs, so a reset only has to stop the actions.
 */
#include "game/objects/LaserTurret.h"

#include <cmath>
#include <numbers>

#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

}  // namespace

vorn::RefPtr<LaserTurret> LaserTurret::createLaserTurret(const char* frameName) {
    return create<LaserTurret>(frameName);
}

void LaserTurret::onEnter() {
    LaserKiller::onEnter();
    reset();
    schedule(&LaserTurret::updateLaserTurret);
}

void LaserTurret::reset() {
    // A tween left running would turn the turret away from the angle set below.
    stopAllActions();
    setRotation(float(sweepAngleB));
}

void LaserTurret::startSweep() {
    const float seconds = float(sweepDuration);
    auto sweep = vorn::Sequence::create(vorn::RotateTo::create(seconds, float(sweepAngleA)),
                                        vorn::RotateTo::create(seconds, float(sweepAngleB)));
    runAction(vorn::RepeatForever::create(sweep).get());
}

void LaserTurret::castBeam() {
    // The node turns clockwise with its rotation; the beam leaves along its local +x.
    const float r = -rotation() * kRadiansPerDegree;
    const vorn::Vec2 from = position();
    // Rotation 90 gives r = -pi/2, so the beam points along (0, -1), straight down.
    const vorn::Vec2 far = from + vorn::Vec2(std::cos(r), std::sin(r)) * kReach;
    const vorn::Vec2 end = Utilities::rayCastHitPositionTestALL(from, far);
    beam = {from.x, from.y, end.x, end.y};
}

void LaserTurret::updateLaserTurret(float) {
    if (numberOfRunningActions() == 0) startSweep();
    // Cast before the test, or the character would be checked against last frame's beam.
    castBeam();
    GameLayer* game = world();
    if (game && beamMeetsCharacter(*game, {beam.x1, beam.y1}, {beam.x2, beam.y2})) shockCharacter(*game);
}

void LaserTurret::beforeKill() {
    stopAllActions();
}
