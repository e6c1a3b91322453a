/*
 * Creates the enemy and schedules its per-frame update beside the shared turning timer.
 */
#include "game/enemies/Enemy_0_1.h"

vorn::RefPtr<Enemy_0_1> Enemy_0_1::createEnemy_0_1(const char* frameName) {
    return create<Enemy_0_1>(frameName);
}

void Enemy_0_1::scheduleUpdates() {
    schedule(&Enemy_0_1::updateEnemy_0_1);
    scheduleTurning();
}
