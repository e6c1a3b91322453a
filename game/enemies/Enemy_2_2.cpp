/*
 * Runs the thrower's cycle as a chain of one-shot timers: waking schedules the first appearance,
 * an appearance schedules the throw, and a throw schedules both the shrinking and the next
 * appearance. The shared per-frame update runs beside the chain and handles hits.
 */
#include "game/enemies/Enemy_2_2.h"

#include <algorithm>

#include "engine/actions/TweenActions.h"
#include "engine/base/Log.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Enemy_2_2> Enemy_2_2::createEnemy_2_2(const char* frameName) {
    return create<Enemy_2_2>(frameName);
}

void Enemy_2_2::onEnter() {
    if (!grow_) {
        grow_ = vorn::ScaleTo::create(kGrowSeconds, 1.0f);
        shrink_ = vorn::ScaleTo::create(kShrinkSeconds, 0.0f);
    }
    RangedEnemy::onEnter();
    setVisible(false);
    setScale(0);
    spawnPointCount = linkedTags.count();
    if (spawnPointCount == 0)
        vorn::log("enemy: fireball thrower %d is linked to no spawn point; it appears where it stands",
                  tag());
}

// The base reset drops the pending timers, so the cycle starts again only with the next waking.
void Enemy_2_2::reset() {
    RangedEnemy::reset();
    setVisible(false);
    setScale(0);
}

void Enemy_2_2::scheduleUpdates() {
    schedule(&Enemy_2_2::updateEnemy_2_2);
}

void Enemy_2_2::woken() {
    scheduleOnce(&Enemy_2_2::changePlace, kFirstAppearance);
}

vorn::Node* Enemy_2_2::spawnPoint(int tag) const {
    const GameLayer* game = world();
    // Null tells changePlace() to leave the position as it is.
    if (!game || tag == LinkTable::kEmpty) return nullptr;
    for (const auto& point : game->enemySpawnPoints)
        if (point->tag() == tag) return point.get();
    return nullptr;
}

void Enemy_2_2::changePlace(float) {
    if (hitPoints == 0) return;
    // Without links there is one place to be: where it stands.
    const int pick = Utilities::rdm(0, std::max(spawnPointCount, 1));
    if (const vorn::Node* point = spawnPoint(linkedTags[pick])) setPosition(point->position());
    runAction(grow_.get());
    setVisible(true);
    scheduleOnce(&Enemy_2_2::shoot, kStandBeforeThrow);
}

void Enemy_2_2::shoot(float dt) {
    if (!shootAtCharacter(dt)) return;
    // A full round takes 3.5 seconds: 1 standing before the throw, 2.5 after it. Shrinking ends
    // 0.9 seconds after the throw, which leaves 1.6 seconds out of sight.
    scheduleOnce(&Enemy_2_2::changePlace, kNextAppearance);
    scheduleOnce(&Enemy_2_2::dissapear, kStandAfterThrow);
}

void Enemy_2_2::dissapear(float) {
    runAction(shrink_.get());
}

bool Enemy_2_2::shotHits(GameLayer& game) {
    BossRules::killCharacter(game, *this, kFireballDamage);
    game.splashBloodAt(game.character->position());
    return false;
}
