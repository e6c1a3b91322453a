#pragma once
// What the two enemies that shoot share: they stand where they are, aim at the character by the gun
// turret's turning rule and fire shots that fly a fixed distance in a fixed time; while they stand at
// full size they face the character and test the world's stars and their own shots every frame. The
// archer and the fireball thrower differ in their art, their hit points, what a shot does to the
// character and when they show themselves.

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "game/bosses/LethalContact.h"
#include "game/enemies/Enemy.h"

class RangedEnemy : public Enemy {
  public:
    // The art and the few facts of one class.
    struct Art {
        const char* restFrame;       // shown after a restart
        const char* shotAnimation;   // once, as it shoots
        const char* deathAnimation;  // once
        // A dead one fades out over this time; 0: it stays as a corpse.
        float deathFadeSeconds;
        const char* shotFrame;  // the projectile
        const char* shotLoop;   // looping animation of the projectile, or none
        int hitPoints;
    };
    using Shots = std::vector<vorn::RefPtr<vorn::Sprite>>;

    static constexpr float kTurnRate = 200;  // degrees per second
    static constexpr float kShotReach = 15000;
    static constexpr float kShotSeconds = 14.75f;
    static constexpr int kShotSound = 2;
    static constexpr int kDeathSound = 16;
    static constexpr int kHitBleeds = 2;
    static constexpr int kDeathBleeds = 3;

    void onEnter() override;
    void onExit() override;
    // Whole, asleep, at home and opaque, showing its rest frame, its functions scheduled afresh; its
    // shots in flight fly on.
    void reset() override;
    // Only an opaque enemy (not a faded dead thrower) that sleeps is woken.
    void triggerFallingObject() override;

    // The rotation a shot at `target` flies at: the turret's turn from the enemy's own rotation, for
    // `dt` seconds at kTurnRate (about a second passes between shots, enough for any turn).
    float aimAt(vorn::Vec2 target, float dt) const;

  protected:
    explicit RangedEnemy(const Art& art) : art_(art) {}

    // The class's list of shots in flight (`arrows`, `fireballs`).
    virtual Shots& shots() = 0;
    virtual void scheduleUpdates() = 0;
    // A camera or a boss has just woken it.
    virtual void woken() {}
    // A shot has touched a character that is not invulnerable; true when that shot is to go this frame.
    virtual bool shotHits(GameLayer& game) = 0;

    // The body of the class's per-frame function.
    void updateEnemy();
    // Shoots at the character's middle unless terrain lies between it and the character; whether it
    // shot.
    bool shootAtCharacter(float dt);

  private:
    void prepareActions();
    void checkStars(GameLayer& game);
    void die(GameLayer& game);
    void checkShots(GameLayer& game);

    const Art& art_;
    vorn::RefPtr<vorn::Action> shotAnimation_;
    vorn::RefPtr<vorn::Action> death_;
    vorn::RefPtr<vorn::Action> deathFade_;
    vorn::RefPtr<vorn::SpriteFrame> restFrame_;
    // Its shots on the character: an invulnerable one bleeds once per touch, not every frame of it.
    LethalContact contact_;
};
