#pragma once
// The spinning enemy ("da_enemy_3_1" pieces, and the ones the tunnels let out): it spins in place until
// woken, then leans towards the character, rolls and climbs after it, and kills on contact. One star
// destroys it.

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "game/bosses/LethalContact.h"
#include "game/enemies/Enemy.h"

class Enemy_3_1 : public Enemy {
  public:
    static constexpr int kHitPoints = 1;
    // `speed` is drawn from kSpeedBase + rdm(0, kSpeedChoices).
    static constexpr int kSpeedBase = 6;
    static constexpr int kSpeedChoices = 12;
    // After the level is over the tilt goes back to upright at this many degrees a second.
    static constexpr float kUprightRate = 15;
    // It climbs or drops this many points a second per whole degree of tilt.
    static constexpr float kClimbRate = 6;
    // It goes up after a character higher than this above it.
    static constexpr float kClimbMargin = 15;
    // It rolls until its edge, less this, meets a wall.
    static constexpr float kWallInset = 7;
    static constexpr int kKillDamage = 2000;
    static constexpr int kKillSound = 11;
    static constexpr int kSquirts = 7;
    // Squirts above this count also leave a stain.
    static constexpr int kStainingSquirts = 3;
    static constexpr float kSquirtInterval = 0.1f;
    // A star within this fraction of its width hits.
    static constexpr float kStarReach = 0.4f;
    static constexpr int kDeathSound = 7;

    static vorn::RefPtr<Enemy_3_1> createEnemy_3_1(const char* frameName);

    void onEnter() override;
    // Home, asleep and whole; its tilt and the animation it shows stay as they are.
    void reset() override;

    void updateEnemy_3_1(float dt);
    void addAdditionalSquirts(float dt);

    // Builder or tunnel: drawn once on entering the stage.
    int speed = kSpeedBase;
    int squirtsLeft = 0;

  private:
    void roll(GameLayer& game, float dt);
    void kill(GameLayer& game);
    void checkStars(GameLayer& game);

    vorn::RefPtr<vorn::Action> bloodySpin_;
    // An invulnerable character bleeds once per touch, not every frame of it.
    LethalContact contact_;
};
