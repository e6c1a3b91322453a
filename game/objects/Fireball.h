#pragma once
// The jumping fireball of lava levels: every `jumpInterval` seconds it leaps `jumpHeight` tiles up and
// falls back in place, flipped on the way down, and it kills whatever it touches, leaping or at rest.
// Never reset: it leaps on through restarts.

#include "game/objects/Item.h"

class Fireball : public Item {
  public:
    static constexpr float kRisePerTile = 36;
    static constexpr float kHalfLeapUnit = 5.0f;  // each half of a leap takes this / jumpSpeed seconds
    static constexpr float kEaseRate = 2;
    static constexpr float kReach = 0.75f;  // of its width, from its centre to the character's middle
    static constexpr int kDamage = 2000;
    static constexpr int kBurstsOnKill = 5;
    static constexpr int kDeathSound = 11;

    static vorn::RefPtr<Fireball> createFireball(const char* frameName);

    void onEnter() override;
    // Leaps by the current fields, from where it is: a leap under way is called off, the next comes at
    // once and then every `jumpInterval` seconds. Entering the stage starts it; the level builder, which
    // fills the fields after the fireball has entered and before any frame has moved it, starts it again.
    void startLeaping();
    void updateFireball(float dt);
    // Starts a leap unless one is under way (its looping animation is its one other action).
    void jump(float dt);
    float halfLeapSeconds() const { return kHalfLeapUnit / float(jumpSpeed); }

    // Builder fields: seconds, a divisor, tiles.
    int jumpInterval = 1;
    int jumpSpeed = 1;
    int jumpHeight = 0;

  private:
    static constexpr int kLeapTag = 1;

    void burn(GameLayer& game);
};
