#pragma once
// A battery that powers laser bases: a thrown star blows it up, shutting the bases it is linked to down
// until the level restarts (the world's star check does the blowing up). It schedules nothing itself.

#include "game/objects/Item.h"
#include "game/objects/LinkTable.h"

class LaserBattery : public Item {
  public:
    static vorn::RefPtr<LaserBattery> createLaserBattery(const char* frameName);

    // Back, whole, after a restart.
    void reset() override;

    // Builder field: the node tags of the laser bases it powers.
    LinkTable linkedTags;
};
