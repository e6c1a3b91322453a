#pragma once
// What laser bases and laser turrets share: a beam that meets the character kills it by electric
// shock, with the shock sprite, the laser-death sound and blood squirting for half a second after.
// Invulnerability (power 1) turns the kill into a bleed.

#include "game/objects/Item.h"

class LaserKiller : public Item {
  public:
    static constexpr int kShockSound = 9;
    static constexpr int kKillDamage = 2000;
    // Bursts at the character when the beam meets it, on land.
    static constexpr int kBleeds = 5;
    static constexpr int kSquirts = 5;
    static constexpr float kSquirtInterval = 0.1f;
    // Squirts while more than this many are left also leave a stain: the first two of five.
    static constexpr int kSquirtsWithoutStain = 3;
    static constexpr int kShockZ = 255;

    // Every 0.1 s after a kill, until the squirts run out.
    void addAdditionalSquirts(float dt);

    int squirtsLeft = 0;

  protected:
    // Contact only counts this far inside the character's collision box.
    static constexpr float kTargetInset = 20;
    // Whether the beam from `from` to `to` meets the opaque character, `kTargetInset` inside its box.
    static bool beamMeetsCharacter(const GameLayer& game, vorn::Vec2 from, vorn::Vec2 to);
    // The beam meets the character: a bleed under invulnerability, otherwise the kill.
    void shockCharacter(GameLayer& game);
    // Called before a kill's damage, not for a bleed under invulnerability.
    virtual void beforeKill() {}

  private:
    void startShockSequence(GameLayer& game);
};
