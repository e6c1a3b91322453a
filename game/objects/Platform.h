#pragma once
// A moving platform: runs back and forth along a horizontal or vertical track between two limits and
// carries the character standing on it. Never reset; after a restart it moves on from where it is.

#include <array>

#include "engine/base/Geometry.h"
#include "game/objects/Item.h"

class Platform : public Item {
  public:
    // `speed` counts in these, points per second.
    static constexpr float kSpeedUnit = 40;

    static vorn::RefPtr<Platform> createPlatform(const char* frameName);

    void onEnter() override;
    void updatePlatform(float dt);
    // `topLine` from the platform's current position and size.
    void adjustLines();

    // Builder fields: the track runs along x when horizontal, along y otherwise, from `minLimit` to
    // `maxLimit`, at `speed` units; a negative speed counts by its size.
    bool isHorizontal = false;
    int maxLimit = 0;
    int minLimit = 0;
    int speed = 0;

    // Towards larger coordinates (up or right).
    bool movingPositive = false;
    // The top edge, left end first: the surface that carries the character.
    std::array<vorn::Vec2, 2> topLine{};

  private:
    // One step along the track: reverses exactly at a limit, never past it.
    void move(float dt);
    void carryCharacter(vorn::Vec2 before);
};
