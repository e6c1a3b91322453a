/*
 * Does the work the shooting enemies share: waking, aiming, launching shots and taking star hits.
 * A subclass supplies its shot list, its timers and the effect of a hit. A launched shot goes both
 * to the parent node, where it flies and removes itself, and into the list, where the per-frame
 * update tests it against the character.
 */
#include "game/enemies/RangedEnemy.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/TweenActions.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"
#include "game/objects/Turret.h"
#include "game/util/Utilities.h"

namespace {

constexpr uint8_t kOpaque = 255;
// A shot flies kShotSeconds, one leaves every second at most: this many are in flight at once.
constexpr size_t kShotsReserved = 16;

vorn::RefPtr<vorn::Animate> animation(const char* name) {
    return vorn::Animate::create(vorn::AnimationCache::get().animationByName(name));
}

}  // namespace

void RangedEnemy::prepareActions() {
    if (shotAnimation_) return;
    shotAnimation_ = animation(art_.shotAnimation);
    death_ = animation(art_.deathAnimation);
    // Without a fade time this stays null, and die() leaves the body in view.
    if (art_.deathFadeSeconds > 0) deathFade_ = vorn::FadeOut::create(art_.deathFadeSeconds);
    restFrame_ = vorn::SpriteFrameCache::get().spriteFrameByName(art_.restFrame);
}

void RangedEnemy::onEnter() {
    Item::onEnter();
    prepareActions();
    hitPoints = art_.hitPoints;
    awake = false;
    contact_.reset();
    homePosition = position();
    shots().reserve(kShotsReserved);
    scheduleUpdates();
}

void RangedEnemy::onExit() {
    Item::onExit();
    shots().clear();
}

void RangedEnemy::reset() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Undoes the death fade, without which triggerFallingObject() would refuse to wake it.
    setOpacity(kOpaque);
    hitPoints = art_.hitPoints;
    setPosition(homePosition);
    setSpriteFrame(restFrame_.get());
    awake = false;
    contact_.reset();
    scheduleUpdates();
}

void RangedEnemy::triggerFallingObject() {
    // A shooter that has begun to fade stays asleep, and one already awake does not start its
    // cycle twice.
    if (opacity() != kOpaque || awake) return;
    awake = true;
    woken();
}

float RangedEnemy::aimAt(vorn::Vec2 target, float dt) const {
    return Turret::turnTowards(rotation(), -Utilities::angleBetweenPointsAndOrigin(position(), target), dt,
                               kTurnRate);
}

bool RangedEnemy::shootAtCharacter(float dt) {
    GameLayer* game = world();
    vorn::Node* parent = this->parent();
    if (!game || !game->character || !parent) return false;
    const PhysicObject& body = *game->character;
    // False means that nothing was thrown; the fireball thrower then schedules no further step.
    if (Utilities::raycastHitWallTest(position(), body.position())) return false;
    // One animation object serves all the shots, so a run still going is stopped before it starts
    // again.
    stopAllActions();
    runAction(shotAnimation_.get());
    // Only the shot is turned to this angle; the shooter keeps its own rotation.
    const float current = aimAt(body.getMiddlePosition(), dt);

    auto shot = vorn::Sprite::create(art_.shotFrame);
    shot->setPosition(position());
    shot->setRotation(current);
    if (art_.shotLoop) Utilities::runAnimationOnNodeNoStop(shot.get(), art_.shotLoop, true);
    // As a child of the parent, the shot is not moved or shrunk along with its shooter.
    parent->addChild(shot.get(), zOrder() + 1);
    shots().push_back(shot);
    Utilities::playSound(kShotSound);
    // A shot leaves the screen when its flight is over, also after its shooter has died and stopped
    // looking after it.
    shot->runAction(
        BossRules::thenRemove(vorn::MoveBy::create(kShotSeconds, Turret::along(current) * kShotReach)).get());
    return true;
}

void RangedEnemy::updateEnemy() {
    // Any scale but exactly 1 skips the whole update, so shots in flight are tested only while the
    // shooter stands at full size.
    if (!isVisible() || scaleX() != 1 || scaleY() != 1) return;
    GameLayer* game = world();
    if (!game || !game->character) return;
    setFlipX(!(position().x < game->character->position().x));
    // It still turns to face the character after the level is over, but hits no longer count.
    if (levelOver()) return;
    checkStars(*game);
    checkShots(*game);
}

// One star a frame: the first that lies inside it.
void RangedEnemy::checkStars(GameLayer& game) {
    const vorn::Rect box = boundingBox();
    BossRules::scanStars(
        game, [&](const Bullet& star) { return box.containsPoint(star.position()); },
        [&](Bullet&) {
            if (--hitPoints <= 0) {
                die(game);
            } else {
                for (int i = 0; i < kHitBleeds; ++i) game.bleedAtPosition(position());
            }
            return BossRules::StarHit::Last;
        });
}

void RangedEnemy::die(GameLayer& game) {
    const vorn::Vec2 at = position();
    Utilities::playSound(kDeathSound);
    game.shake();
    stopAllActions();
    runAction(death_.get());
    if (deathFade_) runAction(deathFade_.get());
    // Shots in flight go on and remove themselves, but after this frame they are not tested
    // against the character.
    unscheduleAllCallbacks();
    game.bleedAtPosition(at);
    game.splashBloodAt(at);
    for (int i = 0; i < kDeathBleeds; ++i) game.bleedAtPosition(at);
}

// Every shot is looked at in list order; of the shots that are done, only the last one found leaves the
// list in this frame. An invulnerable character stops the look at the first shot that touches it.
void RangedEnemy::checkShots(GameLayer& game) {
    Shots& list = shots();
    const vorn::Rect& body = game.character->collisionRect;
    bool touched = false;
    // A later find overwrites an earlier one: with the flights of shots 0 and 2 over, 2 leaves in
    // this frame and 0 in the next.
    int done = -1;
    for (int i = 0; i < int(list.size()); ++i) {
        vorn::Sprite& shot = *list[size_t(i)];
        if (shot.numberOfRunningActions() == 0) done = i;
        if (!shot.isVisible() || !shot.boundingBox().intersectsRect(body)) continue;
        touched = true;
        if (!contact_.kills(game, true)) break;
        if (shotHits(game)) done = i;
    }
    // Reported once, after the loop: a report for each shot that misses would end a touch that
    // another shot still makes.
    if (!touched) contact_.kills(game, false);
    if (done < 0) return;
    // This comes before the erase, after which the index would no longer name this shot.
    list[size_t(done)]->removeFromParent();
    list.erase(list.begin() + done);
}
