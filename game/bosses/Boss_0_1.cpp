/*
 * Creates the dragon and puts its own typed update method on the scheduler.
 */
#include "game/bosses/Boss_0_1.h"

vorn::RefPtr<Boss_0_1> Boss_0_1::createBoss_0_1(const char* frameName) {
    return create<Boss_0_1>(frameName);
}

void Boss_0_1::scheduleFlight() {
    schedule(&Boss_0_1::updateBoss_0_1);
}
