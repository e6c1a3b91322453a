#pragma once
// A weight hanging over the way: a camera that sees the character lets it drop onto the ground below.
// It kills on contact while hanging or falling; once down it lies there, harmless, until the restart
// puts it back up.

#include "engine/base/Geometry.h"
#include "game/objects/Item.h"

class FallingObject : public Item {
  public:
    // The fall takes its distance / (dropSpeed × this) seconds, faster and faster.
    static constexpr float kDropSpeedUnit = 25;
    static constexpr float kDropEaseRate = 2;
    // The ray that finds the ground below.
    static constexpr float kGroundSearch = 10000;
    static constexpr int kBurstsOnKill = 10;
    static constexpr int kStainsOnKill = 2;
    static constexpr int kDamage = 2000;
    static constexpr int kSound = 16;

    static vorn::RefPtr<FallingObject> createFallingObject(const char* frameName);

    void onEnter() override;
    // Back home, armed; a fall or a kill under way is called off first, so nothing of it goes on.
    void reset() override;
    // Starts the one fall of this attempt; later calls (a camera calls on every frame) do nothing.
    void triggerFallingObject() override;
    void updateFallingObject(float dt);
    void reactivateFallingObject(float dt);

    // Builder field.
    float dropSpeed = 1;
    bool atHome = false;
    vorn::Vec2 homePosition;

  private:
    bool touchesCharacter(const GameLayer& game) const;
    void crush(GameLayer& game);
};
