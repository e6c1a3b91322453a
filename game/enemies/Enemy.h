#pragma once
// What every regular enemy has: it waits where the level (or a tunnel) put it until a camera or a boss
// wakes it, and a restart puts it back there. The fire lord reads `awake` and `hitPoints` of every
// member of `enemies`, whatever its class.

#include "engine/base/Geometry.h"
#include "game/objects/Item.h"

class Enemy : public Item {
  public:
    void triggerFallingObject() override { awake = true; }

    bool awake = false;
    vorn::Vec2 homePosition;

  protected:
    // The largest lean either way, and how fast it leans (per second) towards the character.
    static constexpr float kMaxLean = 30;
    static constexpr float kLeanRate = 35;

    // `lean` moved towards a target at `targetX` seen from `x`: the spinning enemy's tilt and the
    // small spider's drive follow it the same way. A target straight above or below changes nothing.
    static float leanTowards(float lean, float x, float targetX, float dt);
};
