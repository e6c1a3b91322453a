/*
 * Splits the turret's work over three callbacks that share `canSee`, `gunReady` and `missiles`.
 * The sight ray is cast at intervals and its result stored; the gun update reads it every frame,
 * turns, and fires when the character is in range and the gun has reloaded. The missile check
 * moves nothing itself: a tween carries each sprite, and the check decides when it is finished.
 */
#include "game/objects/Turret.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/TweenActions.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr float kFullTurn = 360;
constexpr uint8_t kOpaque = 255;
// Missiles a turret has in flight at once at the fastest reloads a level uses; more just grow the list.
constexpr size_t kMissilesReserved = 16;

}  // namespace

vorn::Vec2 Turret::along(float rotation) {
    // Node rotation is clockwise, while cos and sin count counter-clockwise: rotation 90 gives (0,
    // -1), straight down.
    const float r = -rotation * kRadiansPerDegree;
    return {std::cos(r), std::sin(r)};
}

vorn::RefPtr<Turret> Turret::createTurret(const char* frameName) {
    return create<Turret>(frameName);
}

void Turret::onEnter() {
    Item::onEnter();
    damagePerHit = kDamagePerHit;
    gunReady = true;
    canSee = false;
    missiles.reserve(kMissilesReserved);
    schedule(&Turret::updateGun);
    schedule(&Turret::updateCanSee, kSightInterval);
    schedule(&Turret::checkBullets);
}

void Turret::onExit() {
    Item::onExit();
    missiles.clear();
}

void Turret::reset() {
    gunReady = true;
    canSee = false;
    setRotation(float(baseRotation));
}

void Turret::reactivateGun(float) {
    gunReady = true;
}

void Turret::updateCanSee(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    // The gun goes on using this answer until the next sight check.
    canSee = !Utilities::raycastHitWallTest(position(), game->character->getMiddlePosition());
}

// Kept as the game has always aimed: a negative target adds a turn to the current rotation rather than
// to the target, so some aims take the long way round.
float Turret::turnTowards(float current, float target, float dt, float degreesPerSecond, float wrapGap) {
    if (current < 0) current += kFullTurn;
    if (target < 0) current += kFullTurn;
    if (current > kFullTurn) current -= kFullTurn;
    if (target > kFullTurn) target = kFullTurn;
    // From 350 towards 10 the gap of 340 exceeds 300, so the target becomes 370 and the turret
    // turns on through 360; a result of 364 is brought back to 4 on the next call.
    if (current - target > wrapGap) target += kFullTurn;
    const float turn = degreesPerSecond * dt;
    // The clamp stops the turn at the target: from 100 towards 95 with a turn of 14 it ends at 95,
    // and the next line then leaves it there.
    if (current > target) current = std::max(current - turn, target);
    if (current < target) current = std::min(current + turn, target);
    return current;
}

void Turret::updateGun(float dt) {
    if (!canSee) return;
    GameLayer* game = world();
    if (!game || !game->character) return;
    const PhysicObject& body = *game->character;
    const vorn::Vec2 middle = body.getMiddlePosition();
    // Node rotation turns clockwise, the angle counter-clockwise.
    const float target = -Utilities::angleBetweenPointsAndOrigin(position(), middle);
    const float current = turnTowards(rotation(), target, dt);
    setRotation(current);
    if (body.isVisible() && position().distance(middle) < kRange && gunReady && body.opacity() == kOpaque)
        fire(current);
}

void Turret::fire(float current) {
    vorn::Node* parent = this->parent();
    if (!parent) return;
    const vorn::Vec2 direction = along(current);
    auto missile = vorn::Sprite::create("turret_missile.png");
    missile->setPosition(position() + direction * kMuzzleOffset);
    missile->setRotation(rotation());
    parent->addChild(missile.get(), zOrder() - 1);
    // The tween is also the missile's lifetime: once it has run out, missileDone finds no running
    // action and retires the sprite. At missileSpeed 20 the flight takes 15 - 5 = 10 s, so 1750
    // points per second.
    missile->runAction(vorn::MoveBy::create(flightSeconds(), direction * kMissileReach).get());
    missiles.push_back(missile);
    Utilities::playSound(kShotSound);
    gunReady = false;
    // A fireRate of 2 reloads in 1.5 s.
    scheduleOnce(&Turret::reactivateGun, kReloadSeconds / float(fireRate));
}

// Needs `game.character` to be set, which checkBullets tests before calling.
bool Turret::missileDone(vorn::Sprite& missile, GameLayer& game) {
    bool done = false;
    const PhysicObject& body = *game.character;
    const vorn::Vec2 at = missile.position();
    const vorn::Vec2 middle = body.getMiddlePosition();
    if (body.isVisible() && at.distance(middle) < kHitDistance) {
        if (!game.bleedInWaterAtPosition(middle)) {
            game.bleedCharacter();
            game.bleedCharacter();
        }
        done = true;
        game.damagePlayer(damagePerHit);
        game.deathKind = PhysicObject::kDeathShot;
        Utilities::playSound(kHitSound);
        game.splashBloodAt(body.position());
    }
    // The missile's body as a line through its centre: 40 wide, it reaches 20 points ahead and
    // behind.
    const vorn::Vec2 half = along(missile.rotation()) * (missile.contentSize().width / 2);
    if (Utilities::raycastHitWallTest(at - half, at + half)) done = true;
    if (missile.numberOfRunningActions() == 0) done = true;
    return done;
}

// Every missile is tested before any is taken away, then the finished ones leave the screen and the
// list together, in place.
void Turret::checkBullets(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    size_t kept = 0;
    for (size_t i = 0; i < missiles.size(); ++i) {
        if (missileDone(*missiles[i], *game)) {
            missiles[i]->removeFromParent();
            continue;
        }
        // With three missiles and the second done, the third moves into slot 1 and the resize to 2
        // drops the tail. The index test avoids moving a pointer onto itself.
        if (kept != i) missiles[kept] = std::move(missiles[i]);
        ++kept;
    }
    missiles.resize(kept);
}
