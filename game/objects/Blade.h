#pragma once
// A spinning blade. Whatever touches it dies cut apart, and the blade stays bloody for the rest of the
// visit; a hub at its centre keeps one angle on screen while the blade turns under it.

#include <string>

#include "engine/resources/SpriteFrame.h"
#include "game/objects/Item.h"

namespace vorn {
class Sprite;
}

class Blade : public Item {
  public:
    static constexpr float kTurnSeconds = 0.75f;
    static constexpr float kTurnDegrees = -360;
    // Contact: the character's middle closer than this share of the blade's width.
    static constexpr float kReach = 0.75f;
    static constexpr int kDamage = 2000;
    static constexpr int kBurstsOnKill = 5;
    static constexpr int kSpurts = 7;
    static constexpr float kSpurtInterval = 0.1f;
    static constexpr float kSplatDelay = 0.15f;
    static constexpr int kDeathSound = 11;
    static constexpr int kSpurtSound = 12;

    static vorn::RefPtr<Blade> createBlade(const char* frameName);

    // The art of each world: the frame a blade is made from, clean or bloody (`pieceFrame` where the
    // world has no clean art of its own), and its hub.
    static std::string frameFor(int world, bool bloody, const std::string& pieceFrame);
    static const char* hubFrame(int world);

    void onEnter() override;
    void updateBlade(float dt);
    void addBloodSpurts(float dt);
    void addBloodSplat(float dt);

    int hubAngle = 0;
    vorn::Sprite* hub = nullptr;
    int spurtsLeft = 0;

  private:
    void cut(GameLayer& game);

    // Looked up once, so that a blade the character keeps touching looks nothing up.
    vorn::RefPtr<vorn::SpriteFrame> bloodyFrame_;
};
