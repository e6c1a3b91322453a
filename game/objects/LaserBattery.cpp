/*
 * Builds a battery and, at a restart, makes it visible again.
 */
#include "game/objects/LaserBattery.h"

vorn::RefPtr<LaserBattery> LaserBattery::createLaserBattery(const char* frameName) {
    return create<LaserBattery>(frameName);
}

void LaserBattery::reset() {
    setVisible(true);
}
