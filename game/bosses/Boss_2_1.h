#pragma once
// The fire lord: hidden while it wakes the level's sleeping enemies one at a time, it shows itself once
// every one of them is awake and dead and shakes the screen for good; the first star to strike it sets
// it rising and sinking through its band and spitting fireballs to the left, and five strikes kill it,
// which switches every laser base of the level off.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/bosses/LethalContact.h"
#include "game/objects/Item.h"

class Boss_2_1 : public Item {
  public:
    static constexpr int kLives = 5;
    static constexpr float kSpawnInterval = 3.0f;
    static constexpr float kFireInterval = 0.9f;
    static constexpr float kExplosionInterval = 0.2f;
    // Its fight: down this far, then back up, each way in kBandSeconds.
    static constexpr float kBandDepth = 600;
    static constexpr float kBandSeconds = 1.9f;
    // The lasting shake of the revealed boss.
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kShakeStrength = 5;
    // Where the hidden boss waits, out of every star's reach.
    static constexpr float kHiddenAt = 10000;
    // Stars strike only the middle quarter of its width, within 45 % of its height of its centre.
    static constexpr float kHitWidth = 0.25f;
    static constexpr float kHitHeight = 0.9f;
    // The body kills inside its box shrunk by this on every side.
    static constexpr float kBodyInset = 15;
    // Fireballs leave its mouth, this far in from its left edge and below its centre, and fly left.
    static constexpr float kMouthInset = 60;
    static constexpr float kMouthDrop = 18;
    static constexpr float kFireballFlight = 1400;
    static constexpr float kFireballSeconds = 1.2f;
    static constexpr const char* kFireballFrame = "d_fire_1.png";
    static constexpr const char* kFireballAnimation = "dragon_fire";
    static constexpr int kHitSound = 16;
    static constexpr int kFireSound = 2;
    static constexpr int kDeathSound = 7;

    static vorn::RefPtr<Boss_2_1> createBoss_2_1(const char* frameName);

    void onEnter() override;
    void onExit() override;
    // Hidden again with every life, its fight and its explosions over; fireballs in flight fly on.
    void reset() override;

    void updateBoss_2_1(float dt);
    void checkBullets(float dt);
    // Wakes the first enemy of the list still asleep; reveals the boss once none is left asleep or alive.
    void spawnEnemy(float dt);
    void shootFireball(float dt);
    void addExplosions(float dt);

    // The strip stars must strike, and the box in which the character dies.
    vorn::Rect hitRect() const;
    vorn::Rect bodyRect() const;

    // Every fireball in flight, oldest first.
    std::vector<vorn::RefPtr<vorn::Sprite>> fireballs;
    int lives = kLives;
    bool revealed = false;
    vorn::Vec2 homePosition;

  private:
    void scheduleWatch();
    void showItself(GameLayer& game);
    void takeStars(GameLayer& game);
    void startFight();
    void die(GameLayer& game);

    // Its fireballs and its body kill at a touch.
    LethalContact fireContact_;
    LethalContact bodyContact_;
};
