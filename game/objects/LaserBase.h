#pragma once
// A laser base: fires a fixed beam along one axis until it meets terrain. Here is what the rest of the
// world reads of it: whether it shines (`on`, held off by switches), whether a destroyed battery has
// shut it down (`disabled`), and the beam as last drawn, which stops thrown stars. Its own update, the
// kill by its beam and its drawing arrive with the laser network.

#include "game/core/Segment.h"
#include "game/objects/Item.h"

class LaserBase : public Item {
  public:
    static vorn::RefPtr<LaserBase> createLaserBase(const char* frameName);

    // Shining again, whatever switches or batteries did.
    void reset() override;

    // Beam direction: 1 left, 2 up, 3 right, 4 down.
    int kind = 0;
    bool on = true;
    bool disabled = false;
    // All zero while the beam is off.
    Segment beamLine;
};
