#pragma once
// The giant spider: it keeps its x, climbs after the character's height and shoots webs to the left that
// catch the character (a short pull to the left, then held fast). Its body kills. Stars are the only
// thing that hurts it: three phases of four hits, a jump off the top of the screen between them, and at
// the twelfth hit it falls, its remains show on the ground and a laser base goes dark.

#include <vector>

#include "engine/base/Ref.h"
#include "game/bosses/LethalContact.h"
#include "game/objects/Item.h"

namespace vorn {
class Sprite;
}

class Boss_3_2 : public Item {
  public:
    // One row of the phase table.
    struct Phase {
        float speed;
        float changeDirectionEvery;
        float shootEvery;
    };
    static constexpr int kPhases = 3;
    static constexpr int kHitsPerPhase = 4;
    // A star hits strictly inside this distance from the spider's position.
    static constexpr float kStarReach = 100;
    // Where a spider between phases waits, out of reach and out of sight.
    static constexpr float kJumpOffY = 2000;
    static constexpr float kPullSeconds = 0.3f;
    static constexpr float kHoldSeconds = 2.75f;
    static constexpr float kWebFlight = 1200;
    static constexpr float kWebFlightSeconds = 1.2f;
    // The web leaves this far right of the body's left edge.
    static constexpr float kWebMouth = 60;
    // The body's kill box lies this far inside its frame on every side.
    static constexpr float kBodyInset = 15;
    static constexpr float kFallSeconds = 0.7f;

    // Phase n (from 1) of the table.
    static const Phase& phaseRow(int n);

    static vorn::RefPtr<Boss_3_2> createBoss_3_2(const char* frameName);

    void onEnter() override;
    void onExit() override;
    // Back to phase 1 where it stands, shown again even after a death; webs in flight fly on, pending
    // releases of the character are called off (the restart has freed it).
    void reset() override;

    // Every frame: the climb, then the stars, webs and body.
    void updateBoss_3_2(float dt);
    void checkBullets(float dt);
    void changeDirection(float dt);
    void shoot(float dt);
    void removeForceLeft(float dt);
    void removeNet(float dt);

    // The remains piece this spider showed at its death, or none; two spiders never share one.
    vorn::Sprite* remainsShown() const { return remains_; }

    int homeY = 0;
    bool movingUp = true;
    int hitCount = 0;
    int phase = 1;
    // Webs in flight, in the order they were shot; a web leaves the list once its flight has ended.
    std::vector<vorn::RefPtr<vorn::Sprite>> webs;
    float speed = 0;
    vorn::Sprite* shooter = nullptr;

  private:
    void scheduleAll();
    // The phase's pace for the climb's turns and the shots.
    void schedulePhaseTimers();
    // True when a star killed it.
    bool checkStars(GameLayer& game);
    void takeHit(GameLayer& game);
    void nextPhase(GameLayer& game);
    void checkWebs(GameLayer& game);
    void checkBody(GameLayer& game);
    void die(GameLayer& game);
    void shutDownNextLaserBase(GameLayer& game);
    void showRemains(GameLayer& game);

    vorn::Sprite* remains_ = nullptr;
    LethalContact bodyContact_;
};
