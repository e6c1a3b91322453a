#pragma once
// A trampoline: launches the character upwards when its feet touch the bottom of the sprite's centre
// line, then rests for a second. The launch only sets the jump's power; the fall speed is kept.

#include "game/objects/Item.h"

class Trampoline : public Item {
  public:
    static constexpr float kBasePower = 1000;
    static constexpr float kPowerPerStrength = 50;
    static constexpr float kRestSeconds = 1.0f;
    static constexpr int kBounceSound = 5;

    static vorn::RefPtr<Trampoline> createTrampoline(const char* frameName);

    // Upward speed of a launch, points per second.
    static float launchPower(int strength) { return kBasePower + kPowerPerStrength * float(strength); }

    void onEnter() override;
    // Ready again, its check scheduled.
    void reset() override;
    void updateTrampoline(float dt);
    void reactivateTrampoline(float dt);

    // Builder field: the piece's first parameter.
    int strength = 0;
    bool active = false;
};
