#pragma once
// A laser turret: sweeps its beam back and forth between two angles, the beam reaching to the nearest
// terrain it crosses. The beam and its kill are worked out in the turret's update, so that whether the
// character dies never depends on a frame being drawn; the world's drawing only draws the stored beam.

#include "game/core/Segment.h"
#include "game/objects/LaserKiller.h"

class LaserTurret : public LaserKiller {
  public:
    // The beam's length where it meets no terrain.
    static constexpr float kReach = 6000;

    static vorn::RefPtr<LaserTurret> createLaserTurret(const char* frameName);

    void onEnter() override;
    // At rest at `sweepAngleB`; the sweep starts again on the next frame.
    void reset() override;
    // Every frame: keeps the sweep going, then casts the beam and tests it against the character.
    void updateLaserTurret(float dt);
    // The beam as the last update cast it.
    Segment getDrawnLine() const { return beam; }

    // Builder fields, degrees and seconds: the sweep turns to A, then back to B, each half taking
    // `sweepDuration`.
    int sweepAngleA = 0;
    int sweepAngleB = 0;
    int sweepDuration = 0;
    // From the turret to the terrain, or kReach along its rotation.
    Segment beam;

  protected:
    // A kill stops the sweep; it starts again from where it stopped, first towards A.
    void beforeKill() override;

  private:
    void startSweep();
    void castBeam();
};
