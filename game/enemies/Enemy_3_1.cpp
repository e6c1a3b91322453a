/*
 * Drives the spinning enemy from one per-frame update: it tilts towards the character, rolls,
 * climbs or drops, then tests the stars. The tilt is kept in the node's rotation and sets both the
 * horizontal and the vertical speed. A kill starts a separate timer for the squirts, while a star
 * that destroys the enemy hides it and cancels all its timers.
 */
#include "game/enemies/Enemy_3_1.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/resources/AnimationCache.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Enemy_3_1> Enemy_3_1::createEnemy_3_1(const char* frameName) {
    return create<Enemy_3_1>(frameName);
}

void Enemy_3_1::onEnter() {
    Item::onEnter();
    if (!bloodySpin_) {
        bloodySpin_ = vorn::RepeatForever::create(
            vorn::Animate::create(vorn::AnimationCache::get().animationByName("enemy_3_1_spin_b")));
    }
    hitPoints = kHitPoints;
    awake = false;
    contact_.reset();
    speed = Utilities::rdm(0, kSpeedChoices) + kSpeedBase;
    homePosition = position();
    schedule(&Enemy_3_1::updateEnemy_3_1);
}

void Enemy_3_1::reset() {
    // This also drops squirts still pending from a kill, and the update itself, which is why that
    // is scheduled again below.
    unscheduleAllCallbacks();
    hitPoints = kHitPoints;
    awake = false;
    contact_.reset();
    setPosition(homePosition);
    setVisible(true);
    schedule(&Enemy_3_1::updateEnemy_3_1);
}

void Enemy_3_1::updateEnemy_3_1(float dt) {
    if (!isVisible()) return;
    GameLayer* game = world();
    if (!game || !game->character) return;
    const bool over = levelOver();
    if (over) {
        const float tilt = rotation();
        // The bounds at 0 keep it from swinging past upright. A tilt of 30 takes 2 seconds to go.
        setRotation(tilt > 0 ? std::max(tilt - kUprightRate * dt, 0.0f)
                             : std::min(tilt + kUprightRate * dt, 0.0f));
    }
    // It rolls on after the level is over, without climbing, and slows to a halt as the tilt
    // shrinks.
    if (awake) roll(*game, dt);
    // Tested outside `awake`, so a star destroys a sleeping enemy too.
    checkStars(*game);
}

void Enemy_3_1::roll(GameLayer& game, float dt) {
    const PhysicObject& body = *game.character;
    enum class Climb { None, Up, Down } climb = Climb::None;
    if (!levelOver()) {
        const vorn::Vec2 target = body.position();
        setRotation(leanTowards(rotation(), position().x, target.x, dt));
        if (contact_.kills(game, body.collisionRect.containsPoint(position()))) kill(game);
        // It drops only when the character is at least 15 below: from a height of 100, a character
        // at 90 still makes it climb, one at 85 makes it drop.
        if (target.y + kClimbMargin > position().y)
            climb = Climb::Up;
        else if (target.y < position().y)
            climb = Climb::Down;
    }

    const float tilt = rotation();
    const vorn::Size size = contentSize();
    vorn::Vec2 at = position();
    const float edge = size.width / 2 - kWallInset;
    // The sign of the tilt gives the direction. At a tilt of 30 and a speed of 6 it covers 180
    // points a second.
    if (tilt > 0 && !Utilities::raycastHitWallTest(at, {at.x + edge, at.y})) at.x += tilt * float(speed) * dt;
    if (tilt < 0 && !Utilities::raycastHitWallTest(at, {at.x - edge, at.y})) at.x += tilt * float(speed) * dt;
    setPosition(at);

    // Whole degrees count, so a tilt under 1 gives no climb at all, while 30 gives 180 points a
    // second.
    const float climbStep = kClimbRate * std::abs(std::trunc(tilt)) * dt;
    if (climb == Climb::Up && !Utilities::raycastHitWallTest(at, {at.x, at.y + size.height / 2}))
        setPosition(at.x, at.y + climbStep);
    if (climb == Climb::Down && !Utilities::raycastHitWallTest(at, {at.x, at.y - size.height / 2}))
        setPosition(at.x, at.y - climbStep);
}

// The kill leaves the enemy bloody for the rest of the visit; the squirts go on after it.
void Enemy_3_1::kill(GameLayer& game) {
    const vorn::Vec2 at = position();
    squirtsLeft = kSquirts;
    schedule(&Enemy_3_1::addAdditionalSquirts, kSquirtInterval);
    stopAllActions();
    runAction(bloodySpin_.get());
    game.damagePlayer(kKillDamage);
    game.deathKind = PhysicObject::kDeathPlain;
    Utilities::playSound(kKillSound);
    game.splashBloodAt(at);
    game.explodeBodyParts(this);
}

void Enemy_3_1::addAdditionalSquirts(float) {
    GameLayer* game = world();
    if (!game) return;
    const vorn::Vec2 at = position();
    // Tested before the count goes down: counts 7, 6, 5 and 4 stain, and the last three only
    // bleed.
    if (squirtsLeft > kStainingSquirts) game->splashBloodAt(at);
    --squirtsLeft;
    if (squirtsLeft <= 0) unschedule(&Enemy_3_1::addAdditionalSquirts);
    game->bleedAtPosition(at);
}

void Enemy_3_1::checkStars(GameLayer& game) {
    const vorn::Vec2 at = position();
    const float reach = kStarReach * contentSize().width;
    BossRules::scanStars(
        game, [&](const Bullet& star) { return star.position().distance(at) < reach; },
        [&](Bullet&) {
            if (--hitPoints <= 0) {
                setVisible(false);
                game.addExplosionAt(at);
                game.shake();
                Utilities::playSound(kDeathSound);
                unscheduleAllCallbacks();
            }
            return BossRules::StarHit::Last;
        });
}
