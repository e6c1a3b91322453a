/*
 * Ties the shared dragon behaviour to one set of art: the base constructor takes kArt, and the
 * scheduleFlight override chooses which method is scheduled. That method just hands its time step
 * on to updateDragon.
 */
#pragma once
// The world 0 dragon ("dragon_1" in world 0): three phases of two hits.

#include "game/bosses/Dragon.h"

class Boss_0_1 : public Dragon {
  public:
    static constexpr Art kArt = {"dragon_0_fly",
                                 "d_fire_0_1.png",
                                 "dragon_0_fire",
                                 1.85f,
                                 "dragon_0_2.png",
                                 "dragon_falling_0.png",
                                 2,
                                 4};

    Boss_0_1() : Dragon(kArt) {}
    static vorn::RefPtr<Boss_0_1> createBoss_0_1(const char* frameName);

    void updateBoss_0_1(float dt) { updateDragon(dt); }

  protected:
    void scheduleFlight() override;
};
