#pragma once
// The serpent: an unseen controller that sends long serpents out of the holes in the arena's walls, one
// after the other, each crossing the arena and starting the next halfway. Only a serpent's tail can be
// wounded, once per serpent; five wounds kill it, and its death switches off every laser base.

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/bosses/LethalContact.h"
#include "game/objects/Item.h"

class Boss_1_2 : public Item {
  public:
    static constexpr int kLives = 5;
    // The time of each 1200-point leg of a run while 5, 4, 3, 2 and 1 lives are left.
    static constexpr std::array<float, kLives> kSnakeDurations = {2.3f, 2.1f, 1.8f, 1.6f, 1.3f};
    static constexpr float kLeg = 1200;
    static constexpr float kStartDelay = 2.0f;
    static constexpr float kExplodeInterval = 0.05f;
    static constexpr int kSegments = 7;
    static constexpr float kSegmentSpacing = 96;
    static constexpr float kFirstSegment = 48;
    static constexpr float kTailOffset = 720;
    static constexpr float kBodyLength = 680;
    static constexpr float kBodyHeight = 96;
    static constexpr float kTailSize = 96;
    static constexpr float kHeadInset = 36;
    static constexpr float kHeadHeightShare = 0.6f;
    // A hole's strip facing the arena, through which a head leaves or passes it.
    static constexpr float kHoleStrip = 54;
    // A new serpent comes out at another height than those under way, and on the side last passed.
    static constexpr int kSameHeight = 49;
    static constexpr int kSameSide = 50;
    // Draws of a hole before the spawn is given up (the rule may have nothing to accept).
    static constexpr int kHoleTries = 64;
    static constexpr float kWithdrawDistance = 2000;
    static constexpr float kWithdrawSeconds = 1.5f;
    static constexpr int kHeadZ = 350;
    static constexpr int kWoundedTag = 99;
    static constexpr int kKillDamage = 2000;
    static constexpr int kBiteSound = 3;
    static constexpr int kHitSound = 16;
    static constexpr int kDeathSound = 7;

    static vorn::RefPtr<Boss_1_2> createBoss_1_2(const char* frameName);

    void onEnter() override;
    void onExit() override;
    // Five lives, the holes closed, no serpent; the first one comes 2.0 s later. The controller stays
    // hidden.
    void reset() override;

    void updateBoss_1_2(float dt);
    void startBoss(float dt);
    void explodeParts(float dt);
    void spawnOther();
    void removeSnake(vorn::Node* head);
    void spawnSnake();
    void bossesGoBackIn();

    // A head's body, tail and own rectangles in the world.
    struct SnakeRects {
        vorn::Rect head, body, tail;
    };
    static SnakeRects rectsOf(const vorn::Sprite& head);
    // The leg time at the present number of lives.
    float legSeconds() const;
    bool dead() const { return lives <= 0; }

    int lives = kLives;
    std::array<float, kLives> snakeDurations = kSnakeDurations;
    int lastHoleX = 0;
    std::vector<vorn::RefPtr<vorn::Sprite>> snakes;

  private:
    // The hole the next serpent comes out of, or none (logged).
    vorn::Sprite* chooseHole();
    bool acceptsHole(const vorn::Node& hole) const;
    void buildSnake(vorn::Sprite& head, bool toRight) const;
    void closePassedHoles(const vorn::Rect& head);
    void checkStars(vorn::Sprite& head, const SnakeRects& rects);
    void woundTail(vorn::Sprite& head, const SnakeRects& rects);
    void die();
    static void showHole(vorn::Node& hole, bool shown);

    LethalContact bite_;
};
