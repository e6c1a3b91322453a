#pragma once
// The clone: the character's evil double stands still and sweeps a laser beam between pointing left and
// straight up. When the character comes within 850 points it speaks (dialog 9) and fixes the beam on the
// up-left diagonal; from then on one star that strikes it kills it. Then every laser base goes dark and
// the terrain around the character keeps exploding until the restart.
//
// The clone itself is an invisible pivot that turns with the beam; the figure, its first child, is turned
// back every frame so that it stays upright. The beam and its kill are worked out in the update, so that
// whether the character dies never depends on a frame being drawn; the world's drawing only draws the
// stored beam.

#include "game/bosses/LethalContact.h"
#include "game/core/Segment.h"
#include "game/objects/LaserKiller.h"

namespace vorn {
class Sprite;
}

class Boss_3_3 : public LaserKiller {
  public:
    static constexpr int kRestAngle = 180;
    static constexpr int kSweepTopAngle = 270;
    static constexpr int kEngagedAngle = 225;
    static constexpr float kSweepSeconds = 3.0f;
    static constexpr float kLockSeconds = 0.15f;
    static constexpr float kEngageDistance = 850;
    static constexpr int kDialog = 9;
    static constexpr float kReach = 6000;
    // The beam leaves the figure's eye, this far left of and above the pivot.
    static constexpr float kEyeLeft = 26;
    static constexpr float kEyeUp = 10;
    // After the death, tiles this near the character explode, each one frame in kTileBlastOdds.
    static constexpr float kBlastReach = 1500;
    static constexpr int kTileBlastOdds = 80;

    static vorn::RefPtr<Boss_3_3> createBoss_3_3(const char* frameName);

    void onEnter() override;
    // Sweeping again at rest, shown, its remains gone.
    void reset() override;
    // Every frame: the star, the aftermath or the approach, the figure kept upright, the sweep, the beam.
    void updateBoss_3_3(float dt);
    // The beam as the last update cast it; all zero while there is none.
    Segment getDrawnLine() const { return beam; }

    bool engaged() const { return sweepAngleB == kEngagedAngle; }
    bool dead() const { return remains != nullptr; }

    // The ground sprite where the clone fell; none while it is alive.
    vorn::Sprite* remains = nullptr;
    int sweepAngleA = kSweepTopAngle;
    int sweepAngleB = kRestAngle;
    float sweepDuration = kSweepSeconds;
    Segment beam;

  protected:
    // A kill stops the sweep; it starts again on the next frame from where it stopped.
    void beforeKill() override { stopAllActions(); }

  private:
    void checkStars(GameLayer& game);
    void die(GameLayer& game);
    void blastTerrain(GameLayer& game);
    void engageWhenNear(GameLayer& game);
    void castBeam(GameLayer& game);

    vorn::Sprite* figure_ = nullptr;
    LethalContact beamContact_;
};
