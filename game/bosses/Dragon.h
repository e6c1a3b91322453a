#pragma once
// What the two flying dragons share: hovering at the right of their arena, rising and sinking toward
// the character's height but never below where they started, spitting fire to the left when they see
// the character, wounded by stars. Each phase's last hit sends the dragon off the top of the screen
// to come back faster and firing more often; after the last phase it falls dead, its body shows on the
// ground and every laser of the level goes dark. Fire and body kill at a touch. The classes differ in
// their art, the fire's speed and the hits each phase takes.

#include "engine/base/Ref.h"
#include "game/bosses/BossRules.h"
#include "game/bosses/LethalContact.h"
#include "game/core/GameLayer.h"
#include "game/objects/Item.h"

class Dragon : public Item {
  public:
    // The art and numbers of one class.
    struct Art {
        const char* flyAnimation;  // looping
        const char* fireFrame;
        const char* fireAnimation;  // once
        float fireSeconds;          // for the fire's 1200 points
        const char* flyOffFrame;
        const char* fallingFrame;
        int hitsPerPhase;
        int deathPhase;  // the phase its last hit would start
    };

    // One phase: vertical speed in points a second, and the seconds between turns and between shots.
    struct Phase {
        float speed;
        float turnEvery;
        float shootEvery;
    };
    // Phases 1 to 4 (the world 0 dragon dies before the fourth).
    static constexpr Phase kPhases[] = {
        {100, 2.0f, 3.0f}, {400, 1.5f, 2.0f}, {600, 1.0f, 1.5f}, {800, 0.85f, 1.1f}};
    // The first phase's first wait for a shot, as the dragon enters the stage; a reset uses the table's.
    static constexpr float kFirstShootEvery = 3.5f;

    static constexpr float kStarReach = 100;
    // Off the top of the screen between phases.
    static constexpr float kOffScreenY = 2000;
    static constexpr float kFlyOffSeconds = 1;
    static constexpr float kFallSeconds = 0.7f;
    // The fire leaves this far in front of the mouth's side and this much lower than the middle.
    static constexpr float kFireMouthX = 60;
    static constexpr float kFireDropY = -18;
    static constexpr float kFireReach = 1200;
    // The body's hit box is this much smaller than the sprite on every side.
    static constexpr float kBodyInset = 15;
    static constexpr int kFireSound = 2;
    static constexpr int kHitSound = 16;
    static constexpr int kPhaseSound = 7;

    void onEnter() override;
    void onExit() override;
    // Back at full strength at its start height, shown even after its death, with no fire left.
    void reset() override;

    // Heads for the character's height from now on.
    void changeDirection(float dt);
    // A fire toward the left, unless terrain lies between the dragon and the character.
    void shoot(float dt);
    // Fire and body against the character, stars against the dragon.
    void checkBullets(float dt);

    const Art& art() const { return art_; }
    // The phase's row of kPhases.
    static const Phase& phaseRow(int phase);
    // The fires in flight, in the order they were spat.
    const NodeList& fireList() const { return fires; }

    int homeY = 0;
    bool movingUp = true;
    int hitCount = 0;
    int phase = 1;
    float speed = 100;

  protected:
    explicit Dragon(const Art& art) : art_(art) {}

    // Schedules the class's per-frame function, under its own name.
    virtual void scheduleFlight() = 0;
    // The body of the class's per-frame function: up or down at `speed`, never below `homeY`.
    void updateDragon(float dt);

  private:
    // Fresh fight: phase 1's numbers, the fly animation and every callback, the first shot after
    // `firstShot` seconds.
    void startFight(float firstShot);
    // The turns and shots at the pace of the current phase, counted from now.
    void schedulePhase();
    void clearFires();
    // The fire has flown its way: it goes.
    static void fireDone(vorn::Node* fire);
    bool fireTouches(const GameLayer& game) const;
    bool bodyTouches(const GameLayer& game) const;
    // A star's hit, as the star scan takes it.
    BossRules::StarHit hit(GameLayer& game);
    // Up and away, sprite and all; the real dragon waits high above.
    void flyOff();
    void die(GameLayer& game);

    const Art& art_;
    NodeList fires;
    LethalContact fireContact_;
    LethalContact bodyContact_;
};
