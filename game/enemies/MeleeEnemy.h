#pragma once
// What the two ground enemies that bite share: asleep where the level put them until something wakes
// them, then running at the character and attacking it at close range; two star hits kill them. The
// classes differ only in their art and in the pause after each attack.

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"
#include "game/enemies/Enemy.h"

class MeleeEnemy : public Enemy {
  public:
    // The art and timing of one class.
    struct Art {
        const char* idleFrame;
        const char* runAnimation;     // looping
        const char* attackAnimation;  // once
        const char* deathAnimation;   // once
        float pauseAfterBite;
    };

    static constexpr int kHitPoints = 2;
    // `speed` counts in steps of this many points a second.
    static constexpr float kSpeedUnit = 200;
    // It turns toward the character every kTurnTime / speed seconds, and only then.
    static constexpr float kTurnTime = 1.5f;
    // Horizontal distances: it chases beyond kChaseDistance, faster within kSprintDistance, stands idle
    // within kIdleDistance when it cannot attack.
    static constexpr int kChaseDistance = 100;
    static constexpr int kSprintDistance = 179;
    static constexpr float kSprintFactor = 1.4f;
    static constexpr int kIdleDistance = 139;
    // Vertical distance within which it attacks.
    static constexpr int kAttackHeight = 99;
    // The bite lands this long into the attack and reaches this far ahead.
    static constexpr float kBiteDelay = 0.125f;
    static constexpr float kBiteReach = 120;
    static constexpr int kBiteDamage = 70;
    static constexpr int kBiteBleeds = 3;
    // A star within this fraction of its width hits.
    static constexpr float kStarReach = 0.4f;
    static constexpr int kHitBleeds = 2;
    static constexpr int kDeathBleeds = 3;
    static constexpr int kDeathSound = 16;

    void onEnter() override;
    // Home, asleep, whole again, whatever happened; the world calls it twice per restart (the enemy is
    // in both `enemies` and `resettables`), which changes nothing the second time.
    void reset() override;

    // Faces the character: mirrored (facing left) when the character's middle is to its left.
    void checkChangeSide(float dt);
    // The attack's bite, 0.125 s into every attack.
    void checkIfBite();

    bool facingLeft() const { return isFlipX(); }

    // Builder field: run speed, and how often it turns.
    int speed = 1;
    bool runAnimating = false;

  protected:
    explicit MeleeEnemy(const Art& art) : art_(art) {}

    // The class's per-frame function under its own name, and the turning.
    virtual void scheduleUpdates() = 0;
    void scheduleTurning();
    // The body of the class's per-frame function.
    void updateEnemy(float dt);

  private:
    // Its animations are made once, so that starting one in a frame makes nothing new.
    void prepareActions();
    void chaseOrFight(GameLayer& game, float dt);
    void run(float dt);
    void startAttack();
    void startRunAnimation();
    void showIdle();
    void checkStars(GameLayer& game);
    void die(GameLayer& game);

    const Art& art_;
    vorn::RefPtr<vorn::Action> runLoop_;
    vorn::RefPtr<vorn::Action> attack_;
    vorn::RefPtr<vorn::Action> biteTiming_;
    vorn::RefPtr<vorn::Action> death_;
    vorn::RefPtr<vorn::SpriteFrame> idleFrame_;
};
