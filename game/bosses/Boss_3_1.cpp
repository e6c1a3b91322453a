/*
 * Each tunnel alternates between rest and a sink-and-rise sequence, and a running action is what
 * marks it as moving. shootSaws starts that sequence, whose middle step releases an enemy into the
 * game, while updateBoss_3_1 looks for a star as long as the sequence runs. A hit freezes the
 * tunnel as a wreck and then asks the level's other tunnels whether the fight is over. reset
 * undoes all this and takes back the enemies recorded in released_.
 */
#include "game/bosses/Boss_3_1.h"

#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/enemies/Enemy_3_1.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Boss_3_1> Boss_3_1::createBoss_3_1(const char* frameName) {
    return create<Boss_3_1>(frameName);
}

void Boss_3_1::onEnter() {
    Item::onEnter();
    homePosition = position();
    // Comes after homePosition is stored, because reset moves the tunnel there.
    reset();
}

void Boss_3_1::onExit() {
    released_.clear();
    Item::onExit();
}

void Boss_3_1::reset() {
    destroyed = false;
    setPosition(homePosition);
    Utilities::setFrameOnNode(this, kWholeFrame);
    // destroy drops both callbacks, so a wreck needs them registered again to come back to life.
    schedule(&Boss_3_1::updateBoss_3_1);
    schedule(&Boss_3_1::shootSaws, float(Utilities::rdm(kFirstTryMin, kFirstTryChoices)));
    if (GameLayer* game = world()) removeReleased(*game);
}

// Only what this tunnel let out goes: the level's own enemies are put back by their own reset. Taken off
// the stage with cleanup, a released enemy runs no callback again.
void Boss_3_1::removeReleased(GameLayer& game) {
    for (const auto& enemy : released_) {
        // Out of the game's list first, then off the stage; released_ still holds a reference, so
        // the enemy stays valid through both steps.
        std::erase_if(game.enemies, [&](const auto& node) { return node.get() == enemy.get(); });
        enemy->removeFromParent(true);
    }
    released_.clear();
}

void Boss_3_1::shootSaws(float) {
    // A round lasts 1.2 + 2.0 = 3.2 seconds, longer than the 3 seconds between tries, so the try
    // after a release can fall into the rise. It is then skipped, as a second sequence would add
    // its moves to the first.
    if (numberOfRunningActions() == 0 && Utilities::rdm(0, kTryOdds) == 0) {
        const float h = contentSize().height;
        runAction(vorn::Sequence::create(
            vorn::MoveBy::create(kSinkSeconds, vorn::Vec2(0, -h)),
            vorn::CallFunc::create([](vorn::Node* node) { static_cast<Boss_3_1*>(node)->showSawCallFunc(); }),
            vorn::MoveBy::create(kRiseSeconds, vorn::Vec2(0, h))));
        Utilities::playSound(kSinkSound);
    }
    // Rescheduled, not re-timed: the next try is a full interval away.
    unschedule(&Boss_3_1::shootSaws);
    schedule(&Boss_3_1::shootSaws, kTryInterval);
}

void Boss_3_1::showSawCallFunc() {
    shootSaw();
}

void Boss_3_1::shootSaw() {
    GameLayer* game = world();
    if (!game || !game->terrainBatch) return;
    auto enemy = Enemy_3_1::createEnemy_3_1(kEnemyFrame);
    Utilities::runAnimationOnNode(enemy.get(), kEnemyAnimation, true);
    Utilities::playSound(kReleaseSound);
    enemy->setPosition(position());
    game->terrainBatch->addChild(enemy.get(), kReleasedZ);
    // Listed twice for two purposes: here among the level's enemies, and in released_ so that
    // reset can tell it from those the level began with.
    game->enemies.push_back(enemy);
    released_.push_back(enemy);
    enemy->triggerFallingObject();
}

void Boss_3_1::updateBoss_3_1(float) {
    // At rest it cannot be hit.
    if (numberOfRunningActions() == 0) return;
    GameLayer* game = world();
    if (!game) return;
    const vorn::Vec2 at = position();
    // The scan ends at the first star in reach, and the tunnel is destroyed only after it has
    // returned.
    const int used = BossRules::scanStars(
        *game, [&](const Bullet& star) { return star.position().distance(at) < kStarReach; },
        [](Bullet&) { return BossRules::StarHit::Last; });
    if (used > 0) destroy(*game);
}

// It stays where the star met it: one struck on its way down lets nothing out.
void Boss_3_1::destroy(GameLayer& game) {
    // Also cancels the release and the rise still waiting in the sequence.
    stopAllActions();
    unscheduleAllCallbacks();
    Utilities::setFrameOnNode(this, kWreckFrame);
    Utilities::playSound(kDestroyedSound);
    game.addExplosionAt(position());
    // Set before the check below, or this tunnel would count as standing and the last one
    // destroyed would never win the fight.
    destroyed = true;
    if (!allDestroyed(game)) return;
    BossRules::startLastingShake(game, kShakeSeconds, kShakeStrength);
    BossRules::disableAllLasers(game);
}

// Pieces in the list that are not a Boss_3_1 do not hold up the win.
bool Boss_3_1::allDestroyed(const GameLayer& game) {
    return std::all_of(game.tunnels.begin(), game.tunnels.end(), [](const auto& node) {
        const auto* tunnel = dynamic_cast<const Boss_3_1*>(node.get());
        return !tunnel || tunnel->destroyed;
    });
}
