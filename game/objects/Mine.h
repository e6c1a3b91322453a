#pragma once
// A mine: the character coming near lights its fuse, and its explosion lights the fuses of the mines
// around it, so that a cluster goes off one after another. The blast kills what is near.

#include "game/objects/Item.h"

class Mine : public Item {
  public:
    // Strictly closer than these, measured from the character's middle or the other mine.
    static constexpr float kTriggerDistance = 85;
    static constexpr float kChainDistance = 225;
    static constexpr float kBlastDistance = 180;
    // Seconds of a fuse, divided by the fuse speed.
    static constexpr float kFuseSeconds = 2;
    static constexpr float kChainFuseSeconds = 1;
    static constexpr int kDamage = 2000;
    static constexpr int kExplosionSound = 7;
    static constexpr int kDeathSound = 11;
    // The art sets; every one has its frame and its fuse animation.
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 4;

    static vorn::RefPtr<Mine> createMine(const char* frameName);

    void onEnter() override;
    // Idle again, shown whole, whatever state it was in.
    void reset() override;
    void updateMine(float dt);
    void explodeMine(float dt);

    // Builder fields: the art set (kFirstKind to kLastKind) and the speed of its fuse.
    int kind = kFirstKind;
    float fuseSpeed = 1;

  private:
    // Burns a fuse of `seconds`, showing the fuse animation of art set `animationKind`: a mine set off
    // by another burns with the exploder's fuse and shows the exploder's art.
    void lightFuse(float seconds, int animationKind);
    void chainToNeighbours(const GameLayer& game);
    void blast(GameLayer& game);
};
