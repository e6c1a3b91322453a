/*
 * Moves the spider along its floor in one per-frame update: clamp to the walls, choose a target,
 * adjust `drive`, test the contact, then step. `drive` carries over between frames, so the spider
 * slows through zero before it turns round.
 */
#include "game/enemies/Enemy_3_2.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Enemy_3_2> Enemy_3_2::createEnemy_3_2(const char* frameName) {
    return create<Enemy_3_2>(frameName);
}

void Enemy_3_2::onEnter() {
    Item::onEnter();
    speed = Utilities::rdm(0, kSpeedChoices) + kSpeedBase;
    restTarget = position();
    homePosition = position();
    reset();
    // Each entry looks for the walls anew on its first frame, from the shifted start; a restart
    // keeps the limits already found.
    limitsFound_ = false;
}

void Enemy_3_2::reset() {
    unscheduleAllCallbacks();
    drive = 0;
    awake = false;
    contact_.reset();
    setVisible(true);
    setPosition(homePosition + vorn::Vec2(kStartShift, 0));
    schedule(&Enemy_3_2::updateEnemy_3_2);
}

// The walls of its floor, from where it stands on its first frame.
void Enemy_3_2::findLimits() {
    const vorn::Vec2 at = position();
    leftLimit = int(std::trunc(Utilities::rayCastHitPositionTest(at, {at.x - kWallSearch, at.y}).x));
    rightLimit = int(std::trunc(Utilities::rayCastHitPositionTest(at, {at.x + kWallSearch, at.y}).x));
    limitsFound_ = true;
}

void Enemy_3_2::updateEnemy_3_2(float dt) {
    if (!limitsFound_) findLimits();
    if (!isVisible()) return;
    GameLayer* game = world();
    if (!game || !game->character) return;
    vorn::Vec2 at = position();
    // The step at the end of a frame ignores the walls, and this pulls it back on the next one.
    at.x = std::clamp(at.x, float(leftLimit), float(rightLimit));
    setPosition(at);
    const vorn::Vec2 seen = game->character->position();
    // The rest target lacks the start shift, so a spider that sees nobody after a restart sets off
    // to the left.
    const vorn::Vec2 target = Utilities::raycastHitWallTest(at, seen) ? restTarget : seen;
    drive = leanTowards(drive, at.x, target.x, dt);
    touch(*game);
    setPosition(at.x + drive * float(speed) * dt, at.y);
}

void Enemy_3_2::touch(GameLayer& game) {
    if (!contact_.kills(game, game.character->collisionRect.containsPoint(position()))) return;
    // Only the splash and the sound depend on the level still running; the damage does not.
    if (!levelOver()) {
        game.splashBloodAt(position());
        Utilities::playSound(kKillSound);
    }
    game.damagePlayer(kKillDamage);
    game.deathKind = PhysicObject::kDeathShot;
}
