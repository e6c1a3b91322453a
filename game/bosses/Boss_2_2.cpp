/*
 * Creates the dragon and schedules its own update, which forwards to updateDragon.
 */
#include "game/bosses/Boss_2_2.h"

vorn::RefPtr<Boss_2_2> Boss_2_2::createBoss_2_2(const char* frameName) {
    return create<Boss_2_2>(frameName);
}

void Boss_2_2::scheduleFlight() {
    schedule(&Boss_2_2::updateBoss_2_2);
}
