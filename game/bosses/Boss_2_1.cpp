/*
 * The fight runs on scheduled callbacks that share a few fields: spawnEnemy sets revealed,
 * updateBoss_2_1 reads it each frame to show or park the boss and then tests the stars, and
 * checkBullets tests fireballs and body against the character. A running action on the boss stands
 * for a fight already begun, so the first hit that counts starts both the movement and the
 * shooting. Death drops these callbacks and leaves just the explosions going, until reset
 * registers the watch again.
 */
#include "game/bosses/Boss_2_1.h"

#include <algorithm>

#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/enemies/Enemy.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Boss_2_1> Boss_2_1::createBoss_2_1(const char* frameName) {
    return create<Boss_2_1>(frameName);
}

void Boss_2_1::onEnter() {
    Item::onEnter();
    // Taken before the first update parks the boss at kHiddenAt, since showItself and reset both
    // return to it.
    homePosition = position();
    fireballs.clear();
    lives = kLives;
    revealed = false;
    scheduleWatch();
}

void Boss_2_1::onExit() {
    fireballs.clear();
    Item::onExit();
}

void Boss_2_1::reset() {
    // scheduleWatch does not touch this callback, so the explosions of a death would otherwise go
    // on after the restart.
    unschedule(&Boss_2_1::addExplosions);
    // Hidden until it reveals itself again, so a restart never shows it for a frame where it waits.
    setVisible(false);
    lives = kLives;
    revealed = false;
    setPosition(homePosition);
    fireContact_.reset();
    bodyContact_.reset();
    scheduleWatch();
}

// Its fight, a movement, ends with every other action of the boss.
void Boss_2_1::scheduleWatch() {
    // Registered anew because die drops every callback of the boss.
    schedule(&Boss_2_1::updateBoss_2_1);
    schedule(&Boss_2_1::checkBullets);
    schedule(&Boss_2_1::spawnEnemy, kSpawnInterval);
    unschedule(&Boss_2_1::shootFireball);
    // With no action left running, takeStars sees a fight that has not begun.
    stopAllActions();
}

// The return at the first sleeper means the living are judged only on a pass that finds nobody
// asleep. A list without any Enemy reveals the boss on the first call.
void Boss_2_1::spawnEnemy(float) {
    GameLayer* game = world();
    if (!game) return;
    bool alive = false;
    for (const auto& node : game->enemies) {
        // What is not a regular enemy (the spider boss) never sleeps and never keeps the boss hidden.
        auto* enemy = dynamic_cast<Enemy*>(node.get());
        if (!enemy) continue;
        if (!enemy->awake) {
            enemy->triggerFallingObject();
            return;
        }
        alive |= enemy->hitPoints > 0;
    }
    if (!alive) revealed = true;
}

void Boss_2_1::updateBoss_2_1(float) {
    GameLayer* game = world();
    if (!game) return;
    // The visibility test makes this happen once: repeated on each frame, it would pull the
    // fighting boss back home and start the shake again.
    if (revealed && !isVisible()) {
        showItself(*game);
    } else if (!revealed) {
        setVisible(false);
        setPosition(kHiddenAt, kHiddenAt);
    }
    // Tested after the move above, so that the strip lies where the boss now is.
    takeStars(*game);
}

// The lasting shake runs until the restart stops the scene's actions.
void Boss_2_1::showItself(GameLayer& game) {
    BossRules::startLastingShake(game, kShakeSeconds, kShakeStrength);
    setVisible(true);
    setPosition(homePosition);
}

// The position counts as the centre. A boss of 400 by 300 at (1000, 500) is struck from x 950 to
// 1050 and y 365 to 635.
vorn::Rect Boss_2_1::hitRect() const {
    const vorn::Size size = contentSize();
    const vorn::Vec2 at = position();
    return {at.x - size.width * kHitWidth / 2, at.y - size.height * kHitHeight / 2, size.width * kHitWidth,
            size.height * kHitHeight};
}

// A boss of 200 by 100 at (500, 300) kills from x 415 to 585 and y 265 to 335.
vorn::Rect Boss_2_1::bodyRect() const {
    const vorn::Size size = contentSize();
    const vorn::Vec2 at = position();
    return {at.x - size.width / 2 + kBodyInset, at.y - size.height / 2 + kBodyInset,
            size.width - 2 * kBodyInset, size.height - 2 * kBodyInset};
}

void Boss_2_1::takeStars(GameLayer& game) {
    const vorn::Rect target = hitRect();
    BossRules::scanStars(
        game, [&](const Bullet& star) { return star.boundingBox().intersectsRect(target); },
        [&](Bullet& star) {
            game.bleedAtPosition(star.position());
            Utilities::playSound(kHitSound);
            // The hidden boss only bleeds: the star flies on.
            if (!revealed) return BossRules::StarHit::Passes;
            // Later hits find the endless movement running and do not stack a second one on it.
            if (numberOfRunningActions() == 0) startFight();
            // From 5 lives, the first four hits leave 4, 3, 2 and 1 and use up their star; the
            // fifth leaves 0 and ends the scan.
            if (--lives > 0) return BossRules::StarHit::Spent;
            die(game);
            return BossRules::StarHit::Last;
        });
}

void Boss_2_1::startFight() {
    // Both moves are relative and cancel out, so each round of 3.8 seconds ends at the height
    // where it began.
    runAction(vorn::RepeatForever::create(
        vorn::Sequence::create(vorn::MoveBy::create(kBandSeconds, vorn::Vec2(0, -kBandDepth)),
                               vorn::MoveBy::create(kBandSeconds, vorn::Vec2(0, kBandDepth)))));
    schedule(&Boss_2_1::shootFireball, kFireInterval);
}

// It goes on rising and sinking, hidden, so that its explosions follow it.
void Boss_2_1::die(GameLayer& game) {
    Utilities::playSound(kDeathSound);
    // Must come before the explosions are scheduled, or it would drop them too. It also ends
    // updateBoss_2_1, which would show the boss again because revealed stays true.
    unscheduleAllCallbacks();
    // The first burst comes at once instead of one interval later.
    addExplosions(0);
    schedule(&Boss_2_1::addExplosions, kExplosionInterval);
    setVisible(false);
    BossRules::disableAllLasers(game);
}

void Boss_2_1::shootFireball(float) {
    GameLayer* game = world();
    if (!game || !game->character || !parent()) return;
    if (Utilities::raycastHitWallTest(game->character->position(), position())) return;
    auto fireball = vorn::Sprite::create(kFireballFrame);
    const float f = fireball->contentSize().width;
    // With a boss 400 wide and a fireball 80 wide, x shifts by -200 - 40 + 60 = -180, which puts
    // the fireball's right edge 60 inside the boss's left edge.
    fireball->setPosition(position() +
                          vorn::Vec2(-contentSize().width / 2 - f / 2 + kMouthInset, -kMouthDrop));
    parent()->addChild(fireball.get());
    // The list's own reference keeps a fireball valid after it leaves its parent, which is how
    // checkBullets recognises one that is done.
    fireballs.push_back(fireball);
    Utilities::runAnimationOnNode(fireball.get(), kFireballAnimation, false);
    Utilities::playSound(kFireSound);
    // Hidden at the end of its flight, it has no more to do in the level.
    fireball->runAction(
        BossRules::thenRemove(vorn::MoveBy::create(kFireballSeconds, vorn::Vec2(-kFireballFlight, 0))));
}

void Boss_2_1::checkBullets(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    // Fireballs whose flight is over have left the level.
    std::erase_if(fireballs, [](const auto& fireball) { return fireball->parent() == nullptr; });
    const vorn::Rect body = game->character->collisionRect;
    const bool burnt = std::any_of(fireballs.begin(), fireballs.end(), [&](const auto& fireball) {
        return fireball->isVisible() && fireball->boundingBox().intersectsRect(body);
    });
    // The return keeps a burn and a touch in the same frame from killing the character twice.
    if (fireContact_.kills(*game, burnt)) {
        BossRules::killCharacter(*game, *this);
        return;
    }
    // Right after a reset the boss stands at home unseen, so visibility must be part of the test.
    const bool touched = isVisible() && bodyRect().containsPoint(game->character->position());
    if (bodyContact_.kills(*game, touched)) BossRules::killCharacter(*game, *this);
}

void Boss_2_1::addExplosions(float) {
    GameLayer* game = world();
    if (!game) return;
    // At least 1, so that an empty size still gives a usable range for the random offsets.
    const int w = std::max(1, int(contentSize().width));
    const int h = std::max(1, int(contentSize().height));
    const vorn::Vec2 at = position();
    for (int i = 0; i < 2; ++i)
        game->addExplosionAt({at.x - float(w) / 2 + float(Utilities::rdm(0, w)),
                              at.y - float(h) / 2 + float(Utilities::rdm(0, h))});
}
