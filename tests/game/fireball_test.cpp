// Jumping fireballs on the real game, headless: a leap of 36 points a tile, each half taking
// 5 / jumpSpeed seconds (easing out up, flipped and easing in down), one leap per interval and none
// while one is under way; contact kills unless the character is invulnerable, who only bleeds.

#include "game/objects/Fireball.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/util/Utilities.h"

namespace {

const char* const kLevel = "fixture_watchers.vornlevel";

// A fireball put into the running level the way the builder puts one there.
Fireball* putFireball(GameLayer& world, vorn::Vec2 at, int speed, int interval, int height) {
    auto ball = Fireball::createFireball("it_fireball.png");
    ball->jumpSpeed = speed;
    ball->jumpInterval = interval;
    ball->jumpHeight = height;
    Utilities::runAnimationOnNodeNoStop(ball.get(), "fireball", true);
    return placeObject(world.objectBatch, ball, at, 300, 555);
}

// The fixture's fireball at y 450: 3 tiles every 2 s at speed 10, so 108 points up in 0.5 s and down in
// 0.5 s, then a second at rest.
TEST(FireballTest, ALeapRisesItsHeightEasingOutAndFallsBackFlipped) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    const std::vector<Fireball*> balls = objectsOf<Fireball>(play.world()->objectBatch);
    ASSERT_EQ(balls.size(), 1u);
    Fireball& ball = *balls[0];
    EXPECT_EQ(ball.jumpSpeed, 10);
    EXPECT_EQ(ball.jumpInterval, 2);
    EXPECT_EQ(ball.jumpHeight, 3);
    const float home = 450;
    ASSERT_LT(play.stepUntil([&] { return ball.numberOfRunningActions() == 1; }, 120), 120);
    EXPECT_EQ(ball.position().y, home);
    ASSERT_LT(play.stepUntil([&] { return ball.numberOfRunningActions() == 2; }, 130), 130);

    std::vector<float> y;
    std::vector<bool> flipped;
    for (int i = 0; i < 120; ++i) {
        y.push_back(ball.position().y);
        flipped.push_back(ball.isFlipY());
        play.step();
    }
    const auto top = std::max_element(y.begin(), y.end());
    EXPECT_NEAR(*top, home + 108, 0.5f);
    EXPECT_NEAR(top - y.begin(), 30, 1);
    // Within a frame of the half time: a straight rise would be at 54, an easing in at 27.
    EXPECT_NEAR(y[15] - home, 108 * 0.75f, 5) << "half the time, three quarters of the way";
    EXPECT_FALSE(flipped[10]);
    EXPECT_TRUE(flipped[45]);
    EXPECT_NEAR(y[45] - home, 108 * 0.75f, 5) << "easing in on the way down";
    EXPECT_EQ(y[62], home);
    EXPECT_EQ(y[110], home) << "at rest until the next interval";
    EXPECT_EQ(ball.numberOfRunningActions(), 2) << "the next leap, two seconds after the last";
}

// Halves of 2.5 s with leaps due every 2 s: the leap from the start runs to 5 s, the calls at 2 and 4 s
// find it busy, and the next leap starts at 6 s.
TEST(FireballTest, ALeapStillUnderWayWhenTheIntervalComesIsNotDoubled) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    const vorn::Vec2 home(1000, 500);
    Fireball* ball = putFireball(*play.world(), home, 2, 2, 1);
    game.stepSeconds(2.5f);
    EXPECT_NEAR(ball->position().y, home.y + 36, 0.5f) << "one leap at its top, none started over it";
    game.stepSeconds(3.0f);
    EXPECT_EQ(ball->position(), home);
    EXPECT_EQ(ball->numberOfRunningActions(), 1);
    game.stepSeconds(1.0f);
    EXPECT_GT(ball->position().y, home.y);
}

TEST(FireballTest, ContactKillsUnlessTheCharacterIsInvulnerable) {
    for (bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable ? "invulnerable" : "plain");
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.powers[1] = invulnerable;
        world.deathKind = PhysicObject::kDeathShot;
        vorn::Audio::get().clearHistory();
        putFireball(world, play.body().getMiddlePosition() + vorn::Vec2(20, 0), 1, 1000, 0);
        play.step();
        if (invulnerable) {
            EXPECT_EQ(world.damage, 0);
            play.step(30);
            EXPECT_FALSE(world.gameScene()->levelOver);
            continue;
        }
        EXPECT_GE(world.damage, Fireball::kDamage);
        EXPECT_EQ(world.deathKind, PhysicObject::kDeathPlain);
        EXPECT_GE(timesPlayed("death_saw_0.wav"), 1);
        play.step(5);
        EXPECT_TRUE(world.gameScene()->levelOver);
    }
}

}  // namespace
