#pragma once
// The dragon of worlds 1 to 3 ("dragon_1" there): four phases of four hits, and a faster fire.

#include "game/bosses/Dragon.h"

class Boss_2_2 : public Dragon {
  public:
    static constexpr Art kArt = {
        "dragon_fly", "d_fire_1.png", "dragon_fire", 1.2f, "dragon_2.png", "dragon_falling.png", 4, 5};

    Boss_2_2() : Dragon(kArt) {}
    static vorn::RefPtr<Boss_2_2> createBoss_2_2(const char* frameName);

    void updateBoss_2_2(float dt) { updateDragon(dt); }

  protected:
    void scheduleFlight() override;
};
