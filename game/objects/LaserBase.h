#pragma once
// A laser base: fires a fixed beam along one axis until it meets terrain, and kills the character the
// beam meets. Switches hold it off (`on`); a destroyed battery shuts it down (`disabled`) until the
// level restarts, its update stopped. The world draws the beam and stops thrown stars with it as last
// drawn (`beamLine`).

#include <string>

#include "engine/base/Geometry.h"
#include "game/core/Segment.h"
#include "game/objects/LaserKiller.h"

class LaserBase : public LaserKiller {
  public:
    // The ray the beam is cast along, far beyond any level.
    static constexpr float kReach = 10000;

    static vorn::RefPtr<LaserBase> createLaserBase(const char* frameName);

    void onEnter() override;
    // Shining, whatever switches or batteries did, with its update running: on entering the stage and
    // after every restart.
    void reset() override;
    // Every frame: the art, the beam's end at the terrain and the kill.
    void updateLaserBase(float dt);
    // The beam from the base to `beamEnd`, all zero while it is off; kept in `beamLine`.
    Segment getDrawnLine();

    // The point `kReach` away in the beam's direction.
    vorn::Vec2 rayEnd() const;

    // Beam direction: 1 left, 2 up, 3 right, 4 down.
    int kind = 0;
    bool on = true;
    bool disabled = false;
    // Where the beam meets terrain.
    vorn::Vec2 beamEnd;
    // All zero while the beam is off.
    Segment beamLine;

  private:
    // The still frame and the looping animation of `kind`, named once it is known.
    void nameArt();
    void showArt();

    int namedKind_ = -1;
    std::string stillFrame_;
    std::string animation_;
};
