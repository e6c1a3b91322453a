#pragma once
// A gravity pit: it bends the flight of every thrown star that passes near it and swallows those that
// reach it. The character feels nothing.

#include "game/objects/Item.h"

class GravityPit : public Item {
  public:
    // A star this many whole points outside the pit's edge, or more, flies on straight; nearer, the turn
    // grows by one degree a second for every point closer.
    static constexpr int kReach = 240;

    static vorn::RefPtr<GravityPit> createGravityPit(const char* frameName);

    void onEnter() override;
    void updateGravityPit(float dt);
};
