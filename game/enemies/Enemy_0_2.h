#pragma once
// The archer ("da_enemy_0_1" pieces): it stands where the level put it and, once a second, shoots an
// arrow at the character whenever no terrain lies between them. Two star hits kill it; two arrows kill
// the character.

#include "game/enemies/RangedEnemy.h"

class Enemy_0_2 : public RangedEnemy {
  public:
    static constexpr Art kArt = {.restFrame = "da_enemy_0_1_0.png",
                                 .shotAnimation = "enemy_0_1_attack",
                                 .deathAnimation = "enemy_0_1_die",
                                 .deathFadeSeconds = 0,
                                 .shotFrame = "arrow.png",
                                 .shotLoop = nullptr,
                                 .hitPoints = 2};
    static constexpr float kShotInterval = 1.0f;
    static constexpr int kArrowDamage = 130;
    static constexpr int kArrowSplashes = 2;

    Enemy_0_2() : RangedEnemy(kArt) {}
    static vorn::RefPtr<Enemy_0_2> createEnemy_0_2(const char* frameName);

    void updateEnemy_0_2(float dt) { updateEnemy(); }
    void shoot(float dt) { shootAtCharacter(dt); }

    Shots arrows;

  protected:
    Shots& shots() override { return arrows; }
    void scheduleUpdates() override;
    bool shotHits(GameLayer& game) override;
};
