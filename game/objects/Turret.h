#pragma once
// A gun turret: while it sees the character it turns towards it and fires missiles, one per reload. The
// missiles are plain sprites in the turret's parent that fly a fixed distance in their flight time; the
// turret checks them against the character and the terrain every frame and owns them until it leaves
// the stage.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "game/objects/Item.h"

class Turret : public Item {
  public:
    static constexpr int kDamagePerHit = 140;
    static constexpr float kSightInterval = 0.1f;
    static constexpr float kTurnSpeed = 140;  // degrees per second
    static constexpr float kWrapGap = 300;
    static constexpr float kRange = 3000;
    static constexpr float kMuzzleOffset = 30;
    static constexpr float kMissileReach = 17500;
    static constexpr float kHitDistance = 40;
    static constexpr float kReloadSeconds = 3.0f;
    static constexpr int kShotSound = 2;
    static constexpr int kHitSound = 3;

    static vorn::RefPtr<Turret> createTurret(const char* frameName);

    void onEnter() override;
    void onExit() override;
    // Gun ready, blind, back at `baseRotation`; missiles in flight keep flying.
    void reset() override;

    void updateGun(float dt);
    void updateCanSee(float dt);
    void checkBullets(float dt);
    void reactivateGun(float dt);

    // The aiming rule, one frame of it: the rotation after turning from `current` towards `target`
    // (degrees) for `dt` seconds at `degreesPerSecond`, with the wrap-around corrections applied as the
    // game always has: wider apart than `wrapGap`, the target is taken to lie one turn further on. The
    // archer, the fireball thrower and the machine boss's gun aim by it too, at their own rates (the
    // machine with its own gap).
    static float turnTowards(float current, float target, float dt, float degreesPerSecond = kTurnSpeed,
                             float wrapGap = kWrapGap);
    // The unit vector along a node rotation (degrees, clockwise), the way aimed shots fly.
    static vorn::Vec2 along(float rotation);
    // A missile's flight time in seconds.
    float flightSeconds() const { return 15 - 0.25f * float(missileSpeed); }

    bool canSee = false;
    int damagePerHit = kDamagePerHit;
    bool gunReady = true;
    // Builder fields.
    int fireRate = 1;
    int missileSpeed = 0;
    int baseRotation = 0;
    std::vector<vorn::RefPtr<vorn::Sprite>> missiles;

  private:
    void fire(float current);
    // Whether the missile hit the character or a wall or is spent; a hit is dealt here.
    bool missileDone(vorn::Sprite& missile, GameLayer& game);
};
