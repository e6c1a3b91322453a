#pragma once
// A floor switch: while the character stands on it, the laser bases it is linked to are held off;
// otherwise it turns them on again every frame. Bases that a destroyed battery shut down are left
// alone: they stay dark and make no sound. Never reset.

#include <array>

#include "engine/base/Geometry.h"
#include "game/objects/Item.h"
#include "game/objects/LinkTable.h"

class LaserSwitch : public Item {
  public:
    static constexpr int kPressSound = 6;
    // The press line runs past the switch's top edge by this much on each side.
    static constexpr float kPressReach = 18;

    static vorn::RefPtr<LaserSwitch> createLaserSwitch(const char* frameName);

    void onEnter() override;
    void updateLaserSwitch(float dt);

    // Builder field: the node tags of the laser bases it controls.
    LinkTable linkedTags;
    // Its top edge, extended, left end first: what the character's feet press.
    std::array<vorn::Vec2, 2> pressLine{};
    bool pressed = false;

  private:
    // Whether the probe from the character's middle down to its feet crosses the press line.
    bool characterPresses(const GameLayer& game) const;
    void showPressed(bool down);
    // Every base of the world whose tag is linked and that no battery has shut down.
    template <typename F>
    void forEachLinkedBase(GameLayer& game, F&& visit);

    bool shown_ = false;
};
