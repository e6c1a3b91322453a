#pragma once
// The machine: a wide body sliding along the floor between two marker lines, a saw spinning at the end
// that faces the character, its weak jewel at the other end and a gun in the middle that turns towards
// the character and fires missiles while it stands in the firing band. Three stars on the jewel side
// wreck it, and its wreck switches off the laser bases that bar the way on (tag 147).

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/bosses/LethalContact.h"
#include "game/objects/Item.h"

class Bullet;

class Boss_1_1 : public Item {
  public:
    // The marker pieces the machine reads its four lines from, by node tag, in the world's cameras.
    static constexpr int kRightLimitTag = 208;
    static constexpr int kLeftLimitTag = 209;
    static constexpr int kShootTopTag = 210;
    static constexpr int kChaseBelowTag = 211;
    static constexpr int kMarkers = 4;
    // The laser bases its death switches off.
    static constexpr int kGateTag = 147;
    static constexpr int kHitsToDie = 3;
    static constexpr float kStatusInterval = 0.9f;
    static constexpr float kReloadSeconds = 3.0f;
    static constexpr float kExplodeInterval = 0.2f;
    static constexpr float kChaseSeconds = 1.5f;
    static constexpr float kLungeSeconds = 0.9f;
    // A chase aims 15 % past the character.
    static constexpr float kOvershoot = 1.15f;
    static constexpr float kSawSwapSeconds = 0.2f;
    static constexpr float kSawSwapRate = 2;
    static constexpr float kSawSpin = -1800;     // degrees per second
    static constexpr int kEndInset = 22;         // the saw's and the jewel's distance from the body's ends
    static constexpr float kGunTurnSpeed = 200;  // degrees per second
    static constexpr float kGunWrapGap = 150;
    static constexpr float kMuzzleOffset = 30;
    static constexpr float kMissileReach = 20000;
    static constexpr float kMissileSeconds = 14;
    static constexpr float kMissileHitDistance = 40;
    static constexpr int kMissileDamage = 100;
    static constexpr int kSawDamage = 5000;
    // Above the machine's middle by more than this, the saw cannot reach the character.
    static constexpr float kSawReachAbove = 10;
    static constexpr int kShotSound = 2;
    static constexpr int kCrushSound = 3;
    static constexpr int kHitSound = 16;
    static constexpr int kDeathSound = 7;

    static vorn::RefPtr<Boss_1_1> createBoss_1_1(const char* frameName);

    void onEnter() override;
    void onExit() override;
    // Alive again at its start with a full gun; its moves stopped and an earlier wreck taken away. The
    // saw stays on the side it is on.
    void reset() override;

    void updateBoss_1_1(float dt);
    void updateStatus(float dt);
    void checkBullets(float dt);
    void reactivateGun(float dt);
    void explode(float dt);

    // Whether a star at `p` strikes the jewel side: strictly inside the middle third of the body's
    // height and on the side away from the saw, or either side while the saw is changing ends.
    bool hurtsAt(vorn::Vec2 p) const;
    // Where the gun's missiles leave from, in the world.
    vorn::Vec2 gunPoint() const;
    bool sawSwitching() const;
    bool dead() const { return hitCount >= kHitsToDie; }
    vorn::Sprite* wreck() const { return wreck_.get(); }

    int shootTopY = 0;
    int chaseBelowY = 0;
    int leftLimitX = 0;
    int rightLimitX = 0;
    bool gunReady = true;
    vorn::Vec2 homePosition;
    std::vector<vorn::RefPtr<vorn::Sprite>> missiles;
    vorn::Sprite* gun = nullptr;
    vorn::Sprite* saw = nullptr;
    vorn::Sprite* jewel = nullptr;
    vorn::Sprite* sawHub = nullptr;
    bool lunge = false;
    int hitCount = 0;
    bool sawOnRight = false;
    int sawLeftX = kEndInset;
    int sawRightX = 0;

  private:
    void buildParts();
    void scheduleFight();
    void readMarkers();
    void aimGun(float dt);
    void fire(float current);
    void checkSaw();
    void checkMissiles();
    void sweepMissiles(bool hitting);
    void takeHit();
    void die();
    void swapSaw(bool toRight);

    vorn::RefPtr<vorn::Sprite> wreck_;
    LethalContact sawContact_;
    bool built_ = false;
    bool missingMarkersLogged_ = false;
};
