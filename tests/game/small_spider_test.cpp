// Small spiders on the real game, headless (fixture_rollers): it starts 40 points right of where it
// was placed (and again after every restart), finds the walls of its floor on its first frame and
// stays between them, drives at 35 a second up to 30 towards the character when it sees it and back
// to its place when it does not, kills at a touch with 10000 and death kind 1 (only one bleed under
// invulnerability), and stars pass it by.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/enemies/Enemy_3_2.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"

namespace {

const char* const kLevel = "fixture_rollers.vornlevel";
const char* const kHurtSound = "hurt_0.wav";
constexpr float kFrame = 1.0f / 60;
constexpr vorn::Vec2 kPlaced{2538, 90};
constexpr int kLeftWall = 2232;
constexpr int kRightWall = 3024;

Enemy_3_2* spiderOf(const GameLayer& world) {
    const std::vector<Enemy_3_2*> all = objectsOf<Enemy_3_2>(world.objectBatch);
    if (all.size() != 1) {
        ADD_FAILURE() << "the fixture has " << all.size() << " small spiders";
        return nullptr;
    }
    return all[0];
}

TEST(SmallSpiderTest, ItStartsRightOfItsPlaceAndWithoutSightHeadsBackThereBetweenItsWalls) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_2* spider = spiderOf(world);
    ASSERT_TRUE(spider);
    EXPECT_EQ(spider->homePosition, kPlaced);
    EXPECT_EQ(spider->restTarget, kPlaced);
    EXPECT_EQ(spider->leftLimit, kLeftWall);
    EXPECT_EQ(spider->rightLimit, kRightWall);
    EXPECT_GE(spider->speed, Enemy_3_2::kSpeedBase);
    EXPECT_LT(spider->speed, Enemy_3_2::kSpeedBase + Enemy_3_2::kSpeedChoices);
    EXPECT_FALSE(spider->awake);

    // The wall hides the character at the start: it heads for where it was placed, overshoots and
    // swings about it.
    spider->reset();
    EXPECT_EQ(spider->position(), kPlaced + vorn::Vec2(40, 0));
    EXPECT_EQ(spider->drive, 0);
    float drive = 0;
    float x = spider->position().x;
    for (int i = 0; i < 30; ++i) {
        play.step();
        drive = std::max(drive - 35 * kFrame, -30.0f);
        ASSERT_NEAR(spider->drive, drive, 1e-3) << i;
        ASSERT_NEAR(spider->position().x, x + drive * float(spider->speed) * kFrame, 1e-2) << i;
        x = spider->position().x;
    }
    float least = x, most = x;
    for (int i = 0; i < 60 * 10; ++i) {
        play.step();
        least = std::min(least, spider->position().x);
        most = std::max(most, spider->position().x);
        ASSERT_LE(std::abs(spider->drive), 30);
    }
    EXPECT_LT(least, kPlaced.x);
    EXPECT_GT(most, kPlaced.x);
    EXPECT_GE(least, float(kLeftWall) - 30 * float(spider->speed) * kFrame);
    EXPECT_EQ(world.damage, 0);

    // Put beyond a wall, it is back inside on its next frame.
    spider->setPosition(kRightWall + 200, kPlaced.y);
    play.step();
    EXPECT_LE(spider->position().x, kRightWall + 30 * float(spider->speed) * kFrame);
}

TEST(SmallSpiderTest, InSightItRunsAtTheCharacterAndKillsAtATouchAndStarsPassItBy) {
    for (const bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable ? "invulnerable" : "mortal");
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.powers[Power::Invulnerability] = invulnerable;
        Enemy_3_2& spider = *spiderOf(world);
        const vorn::RefPtr<Bullet> star = putStar(world, spider.position() - vorn::Vec2(20, 0));
        play.placeAt({2950, 120});
        const vorn::Vec2 middle = play.body().getMiddlePosition();
        const size_t stains = world.bloodSprites.size();
        vorn::Audio::get().clearHistory();
        const float drive = spider.drive;
        play.step();
        EXPECT_FALSE(star->spent()) << "it passes";
        EXPECT_NEAR(spider.drive, drive + 35 * kFrame, 1e-3) << "towards the character";
        // It moves last in its frame: the touch counts on the next.
        play.stepUntil([&] { return play.body().collisionRect.containsPoint(spider.position()); }, 240);
        ASSERT_TRUE(play.body().collisionRect.containsPoint(spider.position()));
        play.step();
        if (invulnerable) {
            play.step(30);
            EXPECT_EQ(world.damage, 0);
            EXPECT_EQ(particlesAt(world, middle).bursts, 1);
            EXPECT_EQ(world.bloodSprites.size(), stains);
            EXPECT_EQ(timesPlayed(kHurtSound), 0);
        } else {
            EXPECT_EQ(world.damage, Enemy_3_2::kKillDamage);
            EXPECT_EQ(world.deathKind, PhysicObject::kDeathShot);
            EXPECT_EQ(world.bloodSprites.size(), stains + 1);
            EXPECT_EQ(timesPlayed(kHurtSound), 1);
            // Its touches go on while the level is over: no stain, no sound for them.
            play.step(10);
            EXPECT_TRUE(game.scene()->levelOver);
            EXPECT_EQ(timesPlayed(kHurtSound), 1);
        }
        EXPECT_TRUE(spider.isScheduled(&Enemy_3_2::updateEnemy_3_2)) << "it never stops";
    }
}

TEST(SmallSpiderTest, EveryRestartPutsItFortyPointsRightOfItsPlaceAgain) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_2& spider = *spiderOf(world);
    play.step(60);
    spider.triggerFallingObject();
    EXPECT_TRUE(spider.awake);
    ASSERT_NE(spider.position(), kPlaced + vorn::Vec2(40, 0));
    world.damagePlayer(1000);
    play.stepUntil([&] { return game.scene()->levelOver; }, 5);
    play.stepUntil([&] { return !game.scene()->levelOver; }, 200);
    EXPECT_EQ(spider.position(), kPlaced + vorn::Vec2(40, 0));
    EXPECT_EQ(spider.drive, 0);
    EXPECT_FALSE(spider.awake);
    EXPECT_TRUE(spider.isVisible());
    EXPECT_EQ(spider.leftLimit, kLeftWall) << "found once";
}

}  // namespace
