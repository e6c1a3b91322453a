/*
 * Runs the archer on two timers, a per-frame update and a shot every second, and applies an
 * arrow's hit.
 */
#include "game/enemies/Enemy_0_2.h"

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"

vorn::RefPtr<Enemy_0_2> Enemy_0_2::createEnemy_0_2(const char* frameName) {
    return create<Enemy_0_2>(frameName);
}

void Enemy_0_2::scheduleUpdates() {
    schedule(&Enemy_0_2::updateEnemy_0_2);
    // Nothing on this path asks `awake`, so it shoots without being woken.
    schedule(&Enemy_0_2::shoot, kShotInterval);
}

// The arrow that hits goes; the character bleeds where it stands.
bool Enemy_0_2::shotHits(GameLayer& game) {
    game.damagePlayer(kArrowDamage);
    game.deathKind = PhysicObject::kDeathShot;
    for (int i = 0; i < kArrowSplashes; ++i) game.splashBloodAt(game.character->position());
    return true;
}
