#pragma once
// The underworld's biter ("da_enemy_2_1" pieces): a melee enemy that pauses longer after each bite and
// bursts when it dies.

#include "game/enemies/MeleeEnemy.h"

class Enemy_2_1 : public MeleeEnemy {
  public:
    static constexpr Art kArt = {"da_enemy_2_1.png", "enemy_2_1_run", "enemy_2_1_bite", "enemy_2_1_explode",
                                 0.45f};

    Enemy_2_1() : MeleeEnemy(kArt) {}
    static vorn::RefPtr<Enemy_2_1> createEnemy_2_1(const char* frameName);

    void updateEnemy_2_1(float dt) { updateEnemy(dt); }

  protected:
    void scheduleUpdates() override;
};
