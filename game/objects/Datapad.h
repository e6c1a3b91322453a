#pragma once
// The one collectible of a level. Taken by walking near it; it counts only once the character carries
// it to the exit, which stores it for good, and a kept datapad never shows again.

#include "game/objects/Item.h"

class Datapad : public Item {
  public:
    // Strictly closer than this (node positions) takes it.
    static constexpr float kPickupDistance = 75;
    static constexpr int kPickupSound = 14;
    // The one-time explanation of datapads.
    static constexpr int kPickupDialog = 3;

    static vorn::RefPtr<Datapad> createDatapad(const char* frameName);

    void onEnter() override;
    // Visible again unless this level's datapad is already kept.
    void reset() override;
    void updateDatapad(float dt);
};
