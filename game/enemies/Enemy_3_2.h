#pragma once
// The small spider ("small_s_1" pieces): it scuttles along its floor, between the walls to either side,
// towards the character when it sees it and back to where it was placed when it does not, and kills on
// contact. Nothing kills it: stars pass it by.

#include "game/bosses/LethalContact.h"
#include "game/enemies/Enemy.h"

class Enemy_3_2 : public Enemy {
  public:
    // `speed` is drawn from kSpeedBase + rdm(0, kSpeedChoices).
    static constexpr int kSpeedBase = 6;
    static constexpr int kSpeedChoices = 12;
    // It starts, and starts again after every restart, this far to the right of where it was placed.
    static constexpr float kStartShift = 40;
    // How far it looks for the walls that bound it.
    static constexpr float kWallSearch = 10000;
    static constexpr int kKillDamage = 10000;
    static constexpr int kKillSound = 3;

    static vorn::RefPtr<Enemy_3_2> createEnemy_3_2(const char* frameName);

    void onEnter() override;
    void reset() override;

    void updateEnemy_3_2(float dt);

    int speed = kSpeedBase;
    float drive = 0;
    vorn::Vec2 restTarget;
    int leftLimit = 0;
    int rightLimit = 0;

  private:
    void findLimits();
    void touch(GameLayer& game);

    bool limitsFound_ = false;
    // An invulnerable character bleeds once per touch, not every frame of it.
    LethalContact contact_;
};
