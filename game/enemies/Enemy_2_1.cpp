/*
 * Creates the enemy and schedules its per-frame update beside the shared turning timer.
 */
#include "game/enemies/Enemy_2_1.h"

vorn::RefPtr<Enemy_2_1> Enemy_2_1::createEnemy_2_1(const char* frameName) {
    return create<Enemy_2_1>(frameName);
}

void Enemy_2_1::scheduleUpdates() {
    schedule(&Enemy_2_1::updateEnemy_2_1);
    scheduleTurning();
}
