#pragma once
// The biter of the first worlds ("da_enemy_0_0" pieces): a melee enemy with a short pause after each
// attack.

#include "game/enemies/MeleeEnemy.h"

class Enemy_0_1 : public MeleeEnemy {
  public:
    static constexpr Art kArt = {"da_enemy_0_0_0.png", "enemy_0_0_run", "enemy_0_0_attack", "enemy_0_0_die",
                                 0.25f};

    Enemy_0_1() : MeleeEnemy(kArt) {}
    static vorn::RefPtr<Enemy_0_1> createEnemy_0_1(const char* frameName);

    void updateEnemy_0_1(float dt) { updateEnemy(dt); }

  protected:
    void scheduleUpdates() override;
};
