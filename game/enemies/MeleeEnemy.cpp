#include "game/enemies/MeleeEnemy.h"

#include <cstdlib>

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"
#include "game/util/Utilities.h"

namespace {

vorn::RefPtr<vorn::Animate> animation(const char* name) {
    return vorn::Animate::create(vorn::AnimationCache::get().animationByName(name));
}

}  // namespace

void MeleeEnemy::prepareActions() {
    if (runLoop_) return;
    runLoop_ = vorn::RepeatForever::create(animation(art_.runAnimation));
    attack_ = animation(art_.attackAnimation);
    biteTiming_ = vorn::Sequence::create(vorn::DelayTime::create(kBiteDelay),
                                         vorn::CallFunc::create([this](vorn::Node*) { checkIfBite(); }),
                                         vorn::DelayTime::create(art_.pauseAfterBite));
    death_ = animation(art_.deathAnimation);
    idleFrame_ = vorn::SpriteFrameCache::get().spriteFrameByName(art_.idleFrame);
}

void MeleeEnemy::onEnter() {
    Item::onEnter();
    prepareActions();
    hitPoints = kHitPoints;
    runAnimating = false;
    homePosition = position();
    scheduleUpdates();
}

void MeleeEnemy::reset() {
    setVisible(true);
    runAnimating = false;
    hitPoints = kHitPoints;
    stopAllActions();
    setSpriteFrame(idleFrame_.get());
    awake = false;
    setPosition(homePosition);
    scheduleUpdates();
}

void MeleeEnemy::scheduleTurning() {
    schedule(&MeleeEnemy::checkChangeSide, kTurnTime / float(speed));
}

void MeleeEnemy::checkChangeSide(float) {
    const GameLayer* game = world();
    if (!game || !game->character) return;
    setFlipX(position().x > game->character->getMiddlePosition().x);
}

void MeleeEnemy::updateEnemy(float dt) {
    if (levelOver()) {
        showIdle();
        return;
    }
    GameLayer* game = world();
    if (!game || !game->character) return;
    if (awake) chaseOrFight(*game, dt);
    checkStars(*game);
}

void MeleeEnemy::chaseOrFight(GameLayer& game, float dt) {
    const vorn::Vec2 at = position();
    const vorn::Vec2 target = game.character->position();
    const int dx = std::abs(int(at.x - target.x));
    const int dy = std::abs(int(at.y - target.y));
    if (dx > kChaseDistance && !Utilities::raycastHitWallTest(at, target)) {
        run(speed * (dx <= kSprintDistance ? kSprintFactor : 1) * dt);
        if (!runAnimating && numberOfRunningActions() == 0) startRunAnimation();
    } else if (dy <= kAttackHeight) {
        if (runAnimating) startAttack();
        // An enemy next to the character attacks again as soon as the last attack is over.
        if (!runAnimating && numberOfRunningActions() == 0) startAttack();
    } else if (dx <= kIdleDistance) {
        showIdle();
    } else {
        // Out of reach behind a wall: it stands showing the run's first frame.
        startRunAnimation();
    }
}

// Runs the way it faces, `steps` speed units of a second, and stops with its edge against a wall.
void MeleeEnemy::run(float steps) {
    const vorn::Vec2 at = position();
    const float half = contentSize().width / 2;
    const float side = facingLeft() ? -1 : 1;
    const vorn::Vec2 probe(at.x + side * half, at.y);
    const vorn::Vec2 hit = Utilities::rayCastHitPositionTest(at, probe);
    if (hit == probe)
        setPosition(at.x + side * kSpeedUnit * steps, at.y);
    else
        setPosition(hit.x - side * half, at.y);
}

// The attack replaces whatever runs: an animation left running would hold off the next attack for good.
void MeleeEnemy::startAttack() {
    runAnimating = false;
    stopAllActions();
    runAction(attack_.get());
    runAction(biteTiming_.get());
}

void MeleeEnemy::startRunAnimation() {
    runAnimating = true;
    // Already the one action running: started again where it is, which leaves the engine's action
    // lists as they are (a stop and a new run would rebuild this node's entry every frame).
    if (runLoop_->target() == this && numberOfRunningActions() == 1) {
        runLoop_->startWithTarget(this);
        return;
    }
    stopAllActions();
    runAction(runLoop_.get());
}

// The idle frame would be painted over at once by an animation still running, so it stops them.
void MeleeEnemy::showIdle() {
    runAnimating = false;
    stopAllActions();
    setSpriteFrame(idleFrame_.get());
}

void MeleeEnemy::checkIfBite() {
    if (levelOver()) return;
    GameLayer* game = world();
    if (!game || !game->character) return;
    const vorn::Vec2 at = position();
    const vorn::Vec2 reach(at.x + (facingLeft() ? -kBiteReach : kBiteReach), at.y);
    const vorn::Rect& body = game->character->collisionRect;
    if (body.minY() >= at.y + contentSize().height / 2 || !Utilities::LineIntersectsRect(at, reach, body))
        return;
    for (int i = 0; i < kBiteBleeds; ++i) game->bleedCharacter();
    game->deathKind = PhysicObject::kDeathShot;
    game->damagePlayer(kBiteDamage);
}

// One star a frame: a second one arriving with it is tested again on the next frame. The star is spent
// and taken out of the world at once.
void MeleeEnemy::checkStars(GameLayer& game) {
    const vorn::Vec2 at = position();
    const float reach = kStarReach * contentSize().width;
    BossRules::scanStars(
        game, [&](const Bullet& star) { return star.position().distance(at) < reach; },
        [&](Bullet&) {
            game.shake();
            if (--hitPoints <= 0) {
                die(game);
            } else {
                for (int i = 0; i < kHitBleeds; ++i) game.bleedAtPosition(at);
            }
            return BossRules::StarHit::Last;
        });
}

// It stays as a corpse until the restart. An attack under way is called off, so a corpse never bites.
void MeleeEnemy::die(GameLayer& game) {
    const vorn::Vec2 at = position();
    Utilities::playSound(kDeathSound);
    game.splashBloodAt(at);
    runAnimating = false;
    stopAllActions();
    runAction(death_.get());
    unscheduleAllCallbacks();
    for (int i = 0; i < kDeathBleeds; ++i) game.bleedAtPosition(at);
}
