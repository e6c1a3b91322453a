/*
 * Drives a weight through hanging, falling and lying, told apart by `armed`, `atHome` and the
 * number of running actions. A trigger casts a ray down and starts the move; the update watches
 * for its end and for contact. Landing and killing both stop the update, and reset starts it
 * again.
 */
#include "game/objects/FallingObject.h"

#include "engine/actions/Ease.h"
#include "engine/actions/TweenActions.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

vorn::RefPtr<FallingObject> FallingObject::createFallingObject(const char* frameName) {
    return create<FallingObject>(frameName);
}

void FallingObject::onEnter() {
    Item::onEnter();
    armed = true;
    // Taken on entering, so the weight has to be in place before then.
    homePosition = position();
    atHome = true;
    schedule(&FallingObject::updateFallingObject);
}

void FallingObject::reset() {
    // Stopped before the position is restored, or the running move would carry the weight off
    // again.
    stopAllActions();
    unscheduleAllCallbacks();
    armed = true;
    reactivateFallingObject(0);
    schedule(&FallingObject::updateFallingObject);
}

void FallingObject::reactivateFallingObject(float) {
    setPosition(homePosition);
    atHome = true;
}

void FallingObject::triggerFallingObject() {
    if (!armed) return;
    armed = false;
    if (!atHome) return;
    atHome = false;
    const vorn::Vec2 from = position();
    const vorn::Vec2 ground =
        Utilities::rayCastHitPositionTest(from, vorn::Vec2(from.x, from.y - kGroundSearch));
    // With `dropSpeed` 20, a drop of 300 points takes 300 / (20 × 25) = 0.6 seconds. `dropSpeed`
    // must be above zero.
    const float seconds = from.distance(ground) / (dropSpeed * kDropSpeedUnit);
    runAction(vorn::EaseIn::create(vorn::MoveTo::create(seconds, ground), kDropEaseRate));
}

void FallingObject::updateFallingObject(float) {
    // No action left while away from home means the move has ended, so the weight must run no
    // other lasting action. This comes before the contact test, so a weight found to have landed
    // no longer kills.
    if (numberOfRunningActions() == 0 && !atHome) {
        // Down: it lies where it fell until the restart.
        Utilities::playSound(kSound);
        unschedule(&FallingObject::updateFallingObject);
        return;
    }
    GameLayer* game = world();
    if (game && touchesCharacter(*game)) crush(*game);
}

// Its upright centre line against the character's box: it hits while hanging as well as falling.
bool FallingObject::touchesCharacter(const GameLayer& game) const {
    if (!game.character || !game.character->isVisible()) return false;
    const vorn::Vec2 p = position();
    const float half = contentSize().height / 2;
    return Utilities::LineIntersectsRect(vorn::Vec2(p.x, p.y + half), vorn::Vec2(p.x, p.y - half),
                                         game.character->collisionRect);
}

// No exemption for invulnerability and no test of the level's end: nothing stops a falling weight.
void FallingObject::crush(GameLayer& game) {
    // Keeps the next frames from killing again. The move itself goes on, but its landing makes no
    // second sound.
    unscheduleAllCallbacks();
    const PhysicObject& body = *game.character;
    if (!game.bleedInWaterAtPosition(body.getMiddlePosition()))
        for (int i = 0; i < kBurstsOnKill; ++i) game.bleedCharacter();
    game.explodeBodyParts(this);
    for (int i = 0; i < kStainsOnKill; ++i) game.splashBloodAt(body.position());
    game.damagePlayer(kDamage);
    game.deathKind = PhysicObject::kDeathPlain;
    Utilities::playSound(kSound);
}
