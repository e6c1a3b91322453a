/*
 * Runs a floor machine through three scheduled callbacks that share its state. updateBoss_1_1
 * reads the marker lines, holds the body between the limits, aims the gun and tests the saw;
 * checkBullets handles missiles and stars; updateStatus decides on chases and saw swaps. Action
 * counts serve as state: a body with any is still moving, and a saw with two is changing ends. The
 * third hit leads through takeHit to die, which replaces these callbacks with explode until reset
 * puts them back.
 */
#include "game/bosses/Boss_1_1.h"

#include <cmath>

#include "engine/actions/Ease.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/TweenActions.h"
#include "engine/base/Log.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"
#include "game/objects/LaserBase.h"
#include "game/objects/Turret.h"
#include "game/util/Utilities.h"

namespace {

// Missiles the machine can have in flight at once: one every three seconds for fourteen.
constexpr size_t kMissilesReserved = 8;
constexpr float kBladeRise = 2;
constexpr float kGunCircleDrop = 3;

}  // namespace

vorn::RefPtr<Boss_1_1> Boss_1_1::createBoss_1_1(const char* frameName) {
    return create<Boss_1_1>(frameName);
}

void Boss_1_1::onEnter() {
    Item::onEnter();
    homePosition = position();
    // Until the markers are read, and for good in an arena without them, the machine holds its place
    // and neither chases nor fires.
    leftLimitX = rightLimitX = static_cast<int>(homePosition.x);
    lunge = false;
    hitCount = 0;
    gunReady = true;
    buildParts();
    missiles.reserve(kMissilesReserved);
    scheduleFight();
}

void Boss_1_1::onExit() {
    Item::onExit();
    missiles.clear();
}

// Builds once, since another pass on a second entry would add a duplicate set of children. The
// plain pointers stored at the end own nothing and rely on the children staying attached. On a
// body 200 wide the saw starts at x 22 and the jewel at x 178.
void Boss_1_1::buildParts() {
    if (built_) return;
    built_ = true;
    const vorn::Size size = contentSize();
    const float w = size.width, h = size.height;
    sawRightX = static_cast<int>(w - kEndInset);

    auto jewelSprite = vorn::Sprite::create("boss_1_1_jewel.png");
    jewelSprite->setPosition(w - kEndInset, h / 2);
    auto sawSprite = vorn::Sprite::create("da_blade_02.png");
    sawSprite->setPosition(kEndInset, h / 2);
    // The endless spin is the one action of a resting saw. checkSaw and sawSwitching count on
    // that, so another lasting action on the saw would break both.
    sawSprite->runAction(vorn::RepeatForever::create(vorn::RotateBy::create(1, kSawSpin)).get());
    auto hub = vorn::Sprite::create("bladesHub.png");
    auto blade = vorn::Sprite::create("boss_1_1_blade.png");
    blade->setPosition(w / 2, h / 2 + kBladeRise);
    auto circle = vorn::Sprite::create("boss_1_1_gun_circle.png");
    circle->setPosition(blade->position() + vorn::Vec2(0, -kGunCircleDrop));
    auto gunSprite = vorn::Sprite::create("boss_1_1_gun.png");
    gunSprite->setPosition(circle->position());
    auto cap = vorn::Sprite::create("boss_1_1_gun_cap.png");
    cap->setPosition(blade->position());
    for (vorn::Sprite* part : {jewelSprite.get(), sawSprite.get(), hub.get(), blade.get(), circle.get(),
                               gunSprite.get(), cap.get()})
        addChild(part);
    jewel = jewelSprite.get();
    saw = sawSprite.get();
    sawHub = hub.get();
    gun = gunSprite.get();
}

void Boss_1_1::scheduleFight() {
    schedule(&Boss_1_1::updateBoss_1_1);
    schedule(&Boss_1_1::checkBullets);
    schedule(&Boss_1_1::updateStatus, kStatusInterval);
}

// explode comes off first, as its next run would hide the machine again. The fight callbacks have
// to be scheduled anew because die removed them.
void Boss_1_1::reset() {
    unschedule(&Boss_1_1::explode);
    // A move under way would carry the revived machine away from its start.
    stopAllActions();
    if (wreck_) {
        wreck_->removeFromParent();
        wreck_ = nullptr;
    }
    setVisible(true);
    if (gun) gun->setVisible(true);
    hitCount = 0;
    lunge = false;
    gunReady = true;
    sawContact_.reset();
    setPosition(homePosition);
    scheduleFight();
}

void Boss_1_1::reactivateGun(float) {
    gunReady = true;
}

bool Boss_1_1::sawSwitching() const {
    // The spin, plus the move to the other end while it lasts.
    return saw && saw->numberOfRunningActions() == 2;
}

// sawOnRight changes at once while the parts still need 0.2 s to slide, so code that asks which
// side is dangerous has to look at the saw's action count too.
void Boss_1_1::swapSaw(bool toRight) {
    auto slide = [](vorn::Sprite* part, int x) {
        part->runAction(
            vorn::EaseIn::create(
                vorn::MoveTo::create(kSawSwapSeconds, vorn::Vec2(float(x), part->position().y)), kSawSwapRate)
                .get());
    };
    slide(saw, toRight ? sawRightX : sawLeftX);
    slide(jewel, toRight ? sawLeftX : sawRightX);
    sawOnRight = toRight;
}

// Leaves a move under way alone: a chase lasts 1.5 s, so the tick 0.9 s into it does nothing. The
// saw changes sides even when the character is too high to chase, and stays put at equal x.
void Boss_1_1::updateStatus(float) {
    GameLayer* game = world();
    if (!game || !game->character || !saw) return;
    const vorn::Vec2 at = game->character->position();
    if (at.x < float(leftLimitX) || numberOfRunningActions() > 0) return;
    const float x = position().x;
    if (at.x < x && sawOnRight) swapSaw(false);
    if (at.x > x && !sawOnRight) swapSaw(true);
    // A character 100 to the right gives a move of 115, which updateBoss_1_1 cuts short at a
    // limit.
    if (at.y < float(chaseBelowY))
        runAction(vorn::MoveBy::create(lunge ? kLungeSeconds : kChaseSeconds,
                                       vorn::Vec2((at.x - x) * kOvershoot, 0)));
}

void Boss_1_1::readMarkers() {
    GameLayer* game = world();
    if (!game) return;
    int found = 0;
    for (const auto& marker : game->cameras) {
        const vorn::Vec2 p = marker->position();
        switch (marker->tag()) {
            case kRightLimitTag:
                rightLimitX = static_cast<int>(p.x);
                break;
            case kLeftLimitTag:
                leftLimitX = static_cast<int>(p.x);
                break;
            case kShootTopTag:
                shootTopY = static_cast<int>(p.y);
                break;
            case kChaseBelowTag:
                chaseBelowY = static_cast<int>(p.y);
                break;
            default:
                continue;
        }
        ++found;
    }
    if (found < kMarkers && !missingMarkersLogged_) {
        missingMarkersLogged_ = true;
        vorn::log(
            "machine: the level has %d of its %d markers (cameras tagged %d to %d); the others keep "
            "their last lines",
            found, kMarkers, kRightLimitTag, kChaseBelowTag);
    }
}

// Part positions count from the body's lower left corner. A 200 by 80 body at (1000, 300) has that
// corner at (900, 260) and its gun at (100, 39) inside it, giving (1000, 299).
vorn::Vec2 Boss_1_1::gunPoint() const {
    const vorn::Size size = contentSize();
    const vorn::Vec2 corner = position() - vorn::Vec2(size.width / 2, size.height / 2);
    return gun ? corner + gun->position() : corner;
}

// The limits are read before the body is held to them, and the body is in place before the gun
// aims. The null checks here also cover aimGun and checkSaw, which make none of their own.
void Boss_1_1::updateBoss_1_1(float dt) {
    GameLayer* game = world();
    if (!game || !game->character || !saw) return;
    sawHub->setPosition(saw->position());
    readMarkers();
    if (position().x < float(leftLimitX)) {
        // Without this the rest of the move would push against the limit again, and updateStatus
        // would wait for it to end before choosing another.
        stopAllActions();
        setPosition(float(leftLimitX), position().y);
    }
    if (position().x > float(rightLimitX)) {
        stopAllActions();
        setPosition(float(rightLimitX), position().y);
    }
    aimGun(dt);
    checkSaw();
}

void Boss_1_1::aimGun(float dt) {
    GameLayer& game = *world();
    const PhysicObject& body = *game.character;
    const float target = -Utilities::angleBetweenPointsAndOrigin(gunPoint(), body.getMiddlePosition());
    const float current = Turret::turnTowards(gun->rotation(), target, dt, kGunTurnSpeed, kGunWrapGap);
    gun->setRotation(current);
    const vorn::Vec2 at = body.position();
    // The band excludes both lines: below chaseBelowY the machine chases instead, and exactly on
    // it does neither. The missile leaves along the angle the gun has reached, even if that is not
    // yet the target.
    if (at.x > float(leftLimitX) && at.y < float(shootTopY) && at.y > float(chaseBelowY) &&
        body.isVisible() && gunReady)
        fire(current);
}

// Without a parent nothing is fired and the gun stays ready for the next update. The missile
// covers 20000 points in 14 s, about 1430 a second, and the end of that one action tells
// sweepMissiles that the flight is over.
void Boss_1_1::fire(float current) {
    vorn::Node* parent = this->parent();
    if (!parent) return;
    const vorn::Vec2 direction = Turret::along(current);
    auto missile = vorn::Sprite::create("turret_missile.png");
    missile->setPosition(gunPoint() + direction * kMuzzleOffset);
    missile->setRotation(current);
    parent->addChild(missile.get(), zOrder() + 1);
    missiles.push_back(missile);
    Utilities::playSound(kShotSound);
    missile->runAction(vorn::MoveBy::create(kMissileSeconds, direction * kMissileReach));
    gunReady = false;
    scheduleOnce(&Boss_1_1::reactivateGun, kReloadSeconds);
}

// The saw crushes a character low beside it on its own side, unless it is on its way to the other end.
void Boss_1_1::checkSaw() {
    GameLayer& game = *world();
    PhysicObject& body = *game.character;
    const vorn::Vec2 at = body.position();
    const bool sawSide = (at.x < position().x && !sawOnRight) || (at.x > position().x && sawOnRight);
    // An action count of 1 means the saw spins without sliding. The height limit is strict: with
    // the machine at y 300, a character at 309 is in reach and one at 310 is not.
    const bool touching = body.isVisible() && boundingBox().intersectsRect(body.boundingBox()) &&
                          saw->numberOfRunningActions() == 1 && at.y < position().y + kSawReachAbove &&
                          sawSide;
    if (!sawContact_.kills(game, touching)) return;
    game.bleedAtPosition(at);
    game.bleedAtPosition(at);
    game.bleedCharacter();
    game.splashBloodAt(at);
    game.explodeBodyParts(nullptr);
    game.damagePlayer(kSawDamage);
    game.deathKind = PhysicObject::kDeathPlain;
    Utilities::playSound(kCrushSound);
}

void Boss_1_1::checkBullets(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    checkMissiles();
    const vorn::Rect box = boundingBox();
    // A star inside the body's box is spent wherever it strikes, but it counts as a hit only if
    // hurtsAt accepts it. dead() is asked after takeHit, so the wrecking star returns Last.
    BossRules::scanStars(
        *game, [&](const Bullet& star) { return box.containsPoint(star.position()); },
        [&](Bullet& star) {
            if (!hurtsAt(star.position())) return BossRules::StarHit::Spent;
            takeHit();
            return dead() ? BossRules::StarHit::Last : BossRules::StarHit::Spent;
        });
}

// A body 90 high at y 300 can be hurt between 270 and 330, both excluded. A star exactly on the
// middle x does nothing unless the saw is changing ends.
bool Boss_1_1::hurtsAt(vorn::Vec2 p) const {
    const float third = contentSize().height / 3;
    const vorn::Vec2 middle = position();
    if (!(p.y > middle.y - third && p.y < middle.y + third)) return false;
    if (sawSwitching()) return true;
    return (p.x < middle.x && sawOnRight) || (p.x > middle.x && !sawOnRight);
}

// Missiles fly through the terrain; they end on the character or when their flight is over.
void Boss_1_1::checkMissiles() {
    sweepMissiles(true);
}

// Takes the missiles that are done off the screen and out of the list, in place; with `hitting`, a
// missile that reaches the character hits it and is done.
void Boss_1_1::sweepMissiles(bool hitting) {
    GameLayer& game = *world();
    const PhysicObject& body = *game.character;
    size_t kept = 0;
    for (size_t i = 0; i < missiles.size(); ++i) {
        vorn::Sprite& missile = *missiles[i];
        const vorn::Vec2 middle = body.getMiddlePosition();
        bool done = missile.numberOfRunningActions() == 0;
        if (hitting && body.isVisible() && missile.position().distance(middle) < kMissileHitDistance) {
            if (!game.bleedInWaterAtPosition(middle)) {
                game.bleedCharacter();
                game.bleedCharacter();
            }
            done = true;
            game.splashBloodAt(body.position());
            game.damagePlayer(kMissileDamage);
            game.deathKind = PhysicObject::kDeathShot;
            Utilities::playSound(kCrushSound);
            game.bleedCharacter();
        }
        if (done) {
            missile.removeFromParent();
            continue;
        }
        if (kept != i) missiles[kept] = std::move(missiles[i]);
        ++kept;
    }
    missiles.resize(kept);
}

void Boss_1_1::takeHit() {
    // The machine lunges at whoever hurt it.
    stopAllActions();
    // The old move has to be stopped before this, or updateStatus would return early. The flag
    // serves just that direct call, where it picks 0.9 s over 1.5 s.
    lunge = true;
    updateStatus(0);
    lunge = false;
    Utilities::playSound(kHitSound);
    ++hitCount;
    if (dead()) die();
    if (GameLayer* game = world()) game->addExplosionAt(position());
}

// explode is scheduled after unscheduleAllCallbacks, which would otherwise take it off along with
// the fight callbacks and a pending reload. stopAllActions ends any lunge that the last hit began.
void Boss_1_1::die() {
    Utilities::playSound(kDeathSound);
    explode(0);
    stopAllActions();
    unscheduleAllCallbacks();
    schedule(&Boss_1_1::explode, kExplodeInterval);
    GameLayer& game = *world();
    game.bossDestroyed = true;
    for (const auto& node : game.laserBases)
        if (node->tag() == kGateTag)
            if (auto* base = dynamic_cast<LaserBase*>(node.get())) base->disabled = true;
    setVisible(false);
    if (vorn::Node* parent = this->parent()) {
        if (wreck_) wreck_->removeFromParent();
        // The wreck hangs on the parent because the body itself is now hidden. Its bottom-centre
        // anchor rests on the body's lower edge.
        wreck_ = vorn::Sprite::create("boss_1_1_dead.png");
        wreck_->setAnchorPoint(vorn::Vec2(0.5f, 0));
        wreck_->setPosition(position().x, position().y - contentSize().height / 2);
        parent->addChild(wreck_.get(), 0);
    }
}

// Adds two explosions at random points over the body, so ten a second at the 0.2 s interval, until
// reset unschedules it. The null checks come before sweepMissiles, which needs both world and
// character.
void Boss_1_1::explode(float) {
    setVisible(false);
    if (gun) gun->setVisible(false);
    GameLayer* game = world();
    if (!game || !game->character) return;
    // The wreck checks nothing any more; its missiles still in flight fly on harmlessly and go when
    // their flight ends.
    sweepMissiles(false);
    const vorn::Size size = contentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    for (int i = 0; i < 2; ++i) {
        // Drawn one after the other, x first, as the sequence of random numbers is shared.
        const float dx = float(Utilities::rdm(0, w));
        const float dy = float(Utilities::rdm(0, h));
        game->addExplosionAt({position().x - size.width / 2 + dx, position().y - size.height / 2 + dy});
    }
}
