/*
 * Runs the fight as scheduled callbacks: the subclass's flight function moves the dragon, two
 * timers turn it and make it shoot, and checkBullets tests fires, stars and body against the
 * positions of the moment. Star hits raise hitCount and then phase, which picks the row of kPhases
 * that sets the speed and both timers. Death hides the dragon and drops its callbacks but keeps
 * the object, so a restart can revive it through startFight, which entering the stage uses too.
 */
#include "game/bosses/Dragon.h"

#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

// Out-of-range phases take the nearest row: 0 gives the first, 5 the fourth.
const Dragon::Phase& Dragon::phaseRow(int phase) {
    return kPhases[std::clamp(phase, 1, int(std::size(kPhases))) - 1];
}

void Dragon::onEnter() {
    Item::onEnter();
    // Cut to whole points, so a start at 310.6 makes 310 the floor of the flight.
    homeY = int(position().y);
    fires.clear();
    startFight(kFirstShootEvery);
}

void Dragon::onExit() {
    fires.clear();
    Item::onExit();
}

void Dragon::reset() {
    vorn::log("Boss Reset");
    setVisible(true);
    setPosition(position().x, float(homeY));
    clearFires();
    // A touch still marked from the last attempt would swallow the first bleed of the next one.
    fireContact_.reset();
    bodyContact_.reset();
    startFight(phaseRow(1).shootEvery);
}

void Dragon::startFight(float firstShot) {
    movingUp = true;
    hitCount = 0;
    phase = 1;
    speed = phaseRow(1).speed;
    Utilities::runAnimationOnNode(this, art_.flyAnimation, true);
    scheduleFlight();
    schedule(&Dragon::checkBullets);
    schedule(&Dragon::changeDirection, phaseRow(1).turnEvery);
    schedule(&Dragon::shoot, firstShot);
}

void Dragon::schedulePhase() {
    unschedule(&Dragon::changeDirection);
    unschedule(&Dragon::shoot);
    schedule(&Dragon::changeDirection, phaseRow(phase).turnEvery);
    schedule(&Dragon::shoot, phaseRow(phase).shootEvery);
}

void Dragon::clearFires() {
    for (const auto& fire : fires) fire->removeFromParent(true);
    fires.clear();
}

void Dragon::updateDragon(float dt) {
    const vorn::Vec2 at = position();
    if (movingUp) {
        // Rising has no ceiling; it lasts until changeDirection finds the character no higher than
        // the dragon.
        setPosition(at.x, at.y + speed * dt);
    } else {
        setPosition(at.x, std::max(at.y - speed * dt, float(homeY)));
    }
}

void Dragon::changeDirection(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    movingUp = game->character->position().y > position().y;
}

void Dragon::shoot(float) {
    GameLayer* game = world();
    if (!game || !game->character || !parent()) return;
    if (Utilities::raycastHitWallTest(game->character->position(), position())) return;
    auto fire = vorn::Sprite::create(art_.fireFrame);
    const float w = contentSize().width, f = fire->contentSize().width;
    // The fire's right edge starts 60 points inside the sprite's left edge: with w 200 and f 80,
    // its middle is 80 left of the dragon's.
    fire->setPosition(position() + vorn::Vec2(-w / 2 - f / 2 + kFireMouthX, kFireDropY));
    // Over the character, which it burns.
    parent()->addChild(fire.get(), game->character->zOrder() + 1);
    fires.push_back(fire);
    Utilities::runAnimationOnNode(fire.get(), art_.fireAnimation, false);
    Utilities::playSound(kFireSound);
    fire->runAction(vorn::Sequence::create(vorn::MoveBy::create(art_.fireSeconds, vorn::Vec2(-kFireReach, 0)),
                                           vorn::Hide::create(), vorn::CallFunc::create(&Dragon::fireDone))
                        .get());
}

// A spent fire would only pile up in the batch and the list until the next restart.
void Dragon::fireDone(vorn::Node* fire) {
    GameLayer* game = world();
    if (auto* dragon = game ? dynamic_cast<Dragon*>(game->boss) : nullptr) {
        std::erase_if(dragon->fires, [fire](const vorn::RefPtr<vorn::Node>& f) { return f.get() == fire; });
    }
    GameLayer::removeSpriteFromParent(fire);
}

bool Dragon::fireTouches(const GameLayer& game) const {
    const vorn::Rect& body = game.character->collisionRect;
    return std::any_of(fires.begin(), fires.end(), [&body](const vorn::RefPtr<vorn::Node>& fire) {
        return fire->isVisible() && fire->boundingBox().intersectsRect(body);
    });
}

// Unlike the fire, which meets the character's rectangle, the body must contain the character's
// position.
bool Dragon::bodyTouches(const GameLayer& game) const {
    const vorn::Size size = contentSize();
    const vorn::Vec2 at = position();
    const vorn::Rect body(at.x - size.width / 2 + kBodyInset, at.y - size.height / 2 + kBodyInset,
                          size.width - 2 * kBodyInset, size.height - 2 * kBodyInset);
    return isVisible() && body.containsPoint(game.character->position());
}

void Dragon::checkBullets(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;

    // Fire is tested first: on a kill the dragon leaves, and the return skips stars and body for
    // this frame.
    if (fireContact_.kills(*game, fireTouches(*game))) {
        flyOff();
        BossRules::killCharacter(*game, *this);
        return;
    }

    BossRules::scanStars(
        *game, [this](const Bullet& star) { return star.position().distance(position()) < kStarReach; },
        [this, game](Bullet&) { return hit(*game); });

    // A dragon that died in the star scan is hidden by now, so its body cannot kill in the same
    // frame.
    if (bodyContact_.kills(*game, bodyTouches(*game))) BossRules::killCharacter(*game, *this);
}

BossRules::StarHit Dragon::hit(GameLayer& game) {
    ++hitCount;
    game.bleedAtPosition(position());
    Utilities::playSound(kHitSound);
    if (hitCount < art_.hitsPerPhase) return BossRules::StarHit::Spent;
    Utilities::playSound(kPhaseSound);
    hitCount = 0;
    ++phase;
    // With 3 hits a phase and deathPhase 4, the ninth hit raises phase from 3 to 4 and kills.
    if (phase >= art_.deathPhase) {
        die(game);
        return BossRules::StarHit::Last;
    }
    flyOff();
    speed = phaseRow(phase).speed;
    schedulePhase();
    return BossRules::StarHit::Spent;
}

void Dragon::flyOff() {
    if (parent())
        BossRules::addEffect(*parent(), art_.flyOffFrame, position(),
                             vorn::MoveBy::create(kFlyOffSeconds, vorn::Vec2(0, kOffScreenY)), zOrder());
    // Must follow the effect, which starts from the old position. movingUp is kept, so a rising
    // dragon climbs on until its next turn.
    setPosition(position().x, kOffScreenY);
}

void Dragon::die(GameLayer& game) {
    BossRules::disableAllLasers(game);
    const vorn::Vec2 at = position();
    if (parent())
        BossRules::addEffect(*parent(), art_.fallingFrame, at,
                             vorn::MoveTo::create(kFallSeconds, vorn::Vec2(at.x, float(homeY))), zOrder());
    // The delay equals the fall, so the body appears as the falling sprite reaches homeY.
    BossRules::showLater(game.bossExtraSprite, kFallSeconds, "dragon body");
    setVisible(false);
    // Without checkBullets, fires still in flight no longer kill.
    unscheduleAllCallbacks();
}
