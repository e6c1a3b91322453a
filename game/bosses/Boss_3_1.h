#pragma once
// A tunnel of the tunnel boss: every "tunnel_0" piece is one. At random times it sinks by its own
// height, lets a spinning enemy out and rises again; a star that reaches it while it moves destroys it,
// and once every tunnel of the level is destroyed the fight is won and the lasers go dark.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/objects/Item.h"

class Enemy_3_1;

class Boss_3_1 : public Item {
  public:
    // The first try comes rdm(kFirstTryMin, kFirstTryChoices) seconds after a reset, the next ones
    // every kTryInterval; a try lets an enemy out one time in kTryOdds.
    static constexpr int kFirstTryMin = 2;
    static constexpr int kFirstTryChoices = 7;
    static constexpr float kTryInterval = 3.0f;
    static constexpr int kTryOdds = 4;
    static constexpr float kSinkSeconds = 1.2f;
    static constexpr float kRiseSeconds = 2.0f;
    // A star closer than this to a moving tunnel destroys it.
    static constexpr float kStarReach = 100;
    // The released enemies go behind the tunnels.
    static constexpr int kReleasedZ = -10;
    // The lasting shake of the won fight.
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kShakeStrength = 10;
    static constexpr const char* kWholeFrame = "tunnel_0.png";
    static constexpr const char* kWreckFrame = "tunnel_4.png";
    static constexpr const char* kEnemyFrame = "da_enemy_3_1.png";
    static constexpr const char* kEnemyAnimation = "enemy_3_1_spin";
    static constexpr int kSinkSound = 8;
    static constexpr int kReleaseSound = 2;
    static constexpr int kDestroyedSound = 7;

    static vorn::RefPtr<Boss_3_1> createBoss_3_1(const char* frameName);

    void onEnter() override;
    void onExit() override;
    // Whole and at rest at home, its first try drawn again; the enemies it let out leave the level.
    void reset() override;

    void updateBoss_3_1(float dt);
    void shootSaws(float dt);
    // Called from the sinking tunnel's sequence, at its lowest.
    void showSawCallFunc();
    void shootSaw();

    vorn::Vec2 homePosition;
    bool destroyed = false;

    // The spinning enemies this tunnel let out since the last restart, oldest first.
    const std::vector<vorn::RefPtr<Enemy_3_1>>& released() const { return released_; }

  private:
    void destroy(GameLayer& game);
    void removeReleased(GameLayer& game);
    static bool allDestroyed(const GameLayer& game);

    std::vector<vorn::RefPtr<Enemy_3_1>> released_;
};
