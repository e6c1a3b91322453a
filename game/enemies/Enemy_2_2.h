#pragma once
// The fireball thrower ("da_enemy_2_2" pieces): hidden until a camera or a boss wakes it, then it keeps
// appearing at one of its linked spawn points, throws a fireball at the character and vanishes again.
// It can be hit only while it stands at full size; one star kills it, one fireball kills the character.

#include "game/enemies/RangedEnemy.h"
#include "game/objects/LinkTable.h"

class Enemy_2_2 : public RangedEnemy {
  public:
    static constexpr Art kArt = {.restFrame = "da_enemy_2_2.png",
                                 .shotAnimation = "enemy_2_2_shoot",
                                 .deathAnimation = "enemy_2_2_explode",
                                 .deathFadeSeconds = 0.4f,
                                 .shotFrame = "it_fireball.png",
                                 .shotLoop = "fireball",
                                 .hitPoints = 1};
    // The cycle: the first appearance this long after waking; growing, standing before the throw,
    // standing after it, shrinking; the next appearance this long after the throw.
    static constexpr float kFirstAppearance = 0.5f;
    static constexpr float kGrowSeconds = 0.1f;
    static constexpr float kStandBeforeThrow = 1.0f;
    static constexpr float kStandAfterThrow = 0.8f;
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr float kNextAppearance = 2.5f;
    static constexpr int kFireballDamage = 2000;

    Enemy_2_2() : RangedEnemy(kArt) {}
    static vorn::RefPtr<Enemy_2_2> createEnemy_2_2(const char* frameName);

    // Enters hidden at scale 0 and counts the spawn points its links name (the builder copies the
    // links before it enters the stage).
    void onEnter() override;
    // As every shooter, and hidden at scale 0 again.
    void reset() override;

    void updateEnemy_2_2(float dt) { updateEnemy(); }
    // Appears at a spawn point drawn among its links and throws a second later.
    void changePlace(float dt);
    // Throws, unless terrain lies between it and the character: then the cycle ends where it stands.
    void shoot(float dt);
    void dissapear(float dt);

    LinkTable linkedTags;
    int spawnPointCount = 0;
    Shots fireballs;

  protected:
    Shots& shots() override { return fireballs; }
    void scheduleUpdates() override;
    void woken() override;
    // The fireball flies on; the thrower stands frozen until the restart.
    bool shotHits(GameLayer& game) override;

  private:
    vorn::Node* spawnPoint(int tag) const;

    vorn::RefPtr<vorn::Action> grow_;
    vorn::RefPtr<vorn::Action> shrink_;
};
