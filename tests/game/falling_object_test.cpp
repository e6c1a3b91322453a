// Falling objects on the real game, headless: armed at home until triggered, one fall to the ground
// below in distance / (dropSpeed × 25) seconds with an ease-in, the thud on landing, harmless once
// down, a kill on contact while hanging or falling, and a restart that puts it back home, armed, even
// in the middle of a fall.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/KeyCodes.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/objects/FallingObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kLevel = "fixture_falling.vornlevel";
const char* const kSound = "falling_object_1.wav";
constexpr float kStandingY = 120;
constexpr float kGroundY = 72;

// The fixture's falling objects from left to right: quick, slow, low.
FallingObject* objectAt(const GameLayer& world, int index) {
    const std::vector<FallingObject*> all = objectsOf<FallingObject>(world.terrainBatch);
    if (size_t(index) >= all.size()) {
        ADD_FAILURE() << "the fixture has " << all.size() << " falling objects";
        return nullptr;
    }
    return all[size_t(index)];
}

// Frames of 1/60 s from the trigger to the ground, the character standing well away.
TEST(FallingObjectTest, OneTriggerDropsItToTheGroundInItsTimeAndItLandsWithAThud) {
    struct Case {
        int object;
        float dropSpeed;
    };
    for (const Case c : {Case{0, 20}, Case{1, 4}}) {
        SCOPED_TRACE("drop speed " + std::to_string(int(c.dropSpeed)));
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        FallingObject* weight = objectAt(*play.world(), c.object);
        ASSERT_TRUE(weight);
        EXPECT_EQ(weight->dropSpeed, c.dropSpeed);
        const vorn::Vec2 home = weight->position();
        EXPECT_TRUE(weight->armed);
        EXPECT_TRUE(weight->atHome);
        EXPECT_EQ(weight->homePosition, home);

        vorn::Audio::get().clearHistory();
        weight->triggerFallingObject();
        EXPECT_FALSE(weight->armed);
        EXPECT_FALSE(weight->atHome);
        // A camera calls on every frame it sees the character: the fall is not started again.
        for (int i = 0; i < 5; ++i) {
            play.step();
            weight->triggerFallingObject();
        }
        EXPECT_EQ(weight->numberOfRunningActions(), 1);

        const float seconds = (home.y - kGroundY) / (c.dropSpeed * FallingObject::kDropSpeedUnit);
        const int frames = 5 + play.stepUntil([&] { return weight->numberOfRunningActions() == 0; }, 600);
        EXPECT_NEAR(frames, seconds * 60, 1.5f);
        EXPECT_EQ(weight->position(), vorn::Vec2(home.x, kGroundY)) << "the ground line right below";
        play.step();
        EXPECT_EQ(timesPlayed(kSound), 1);
        EXPECT_FALSE(weight->isScheduled(&FallingObject::updateFallingObject));

        // Down, it hurts nobody.
        play.placeAt(vorn::Vec2(home.x, kStandingY));
        play.step(10);
        EXPECT_EQ(play.world()->damage, 0);
    }
}

TEST(FallingObjectTest, TheFallSpeedsUpAsItGoes) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    FallingObject* weight = objectAt(*play.world(), 1);
    ASSERT_TRUE(weight);
    const float top = weight->position().y;
    weight->triggerFallingObject();
    // 3.28 s in all: an ease-in of rate 2 has covered a quarter of the way at half the time.
    game.stepSeconds(1.64f);
    EXPECT_NEAR(top - weight->position().y, (top - kGroundY) / 4, 3.0f);
}

// It kills whatever it touches while hanging or falling, and stops its own checks then; the fall goes
// on to the ground.
TEST(FallingObjectTest, ContactWhileHangingOrFallingKills) {
    struct Case {
        const char* what;
        int object;
        bool trigger;
    };
    for (const Case& c :
         {Case{"falling onto the character", 0, true}, Case{"walked into, hanging", 2, false}}) {
        SCOPED_TRACE(c.what);
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        FallingObject* weight = objectAt(world, c.object);
        ASSERT_TRUE(weight);
        world.deathKind = PhysicObject::kDeathShot;
        vorn::Audio::get().clearHistory();
        if (c.trigger) {
            play.placeAt(vorn::Vec2(weight->position().x, kStandingY));
            weight->triggerFallingObject();
        } else {
            play.placeAt(vorn::Vec2(weight->position().x - 150, kStandingY));
            play.press(vorn::keys::kRight);
        }
        const int frames = play.stepUntil([&] { return world.damage > 0; }, 120);
        play.release(vorn::keys::kRight);
        ASSERT_LT(frames, 120) << "never touched";
        EXPECT_EQ(world.damage, FallingObject::kDamage);
        EXPECT_EQ(world.deathKind, PhysicObject::kDeathPlain);
        EXPECT_EQ(timesPlayed(kSound), 1);
        EXPECT_FALSE(weight->isScheduled(&FallingObject::updateFallingObject));
        // Before the restart 1.5 s after the death, which puts it back.
        play.step(30);
        if (c.trigger) {
            EXPECT_EQ(weight->position().y, kGroundY);
        }
        EXPECT_EQ(timesPlayed(kSound), 1) << "no thud once it has killed";
    }
}

// A restart in the middle of a fall calls it off: back home, armed, and it stays there until triggered
// again, when it falls the whole way once more.
TEST(FallingObjectTest, ARestartDuringTheFallPutsItBackHomeArmed) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    FallingObject* weight = objectAt(world, 1);
    ASSERT_TRUE(weight);
    const vorn::Vec2 home = weight->position();
    weight->triggerFallingObject();
    play.step(60);
    ASSERT_LT(weight->position().y, home.y);

    world.restartLevel();
    EXPECT_EQ(weight->position(), home);
    EXPECT_TRUE(weight->armed);
    EXPECT_TRUE(weight->atHome);
    EXPECT_EQ(weight->numberOfRunningActions(), 0);
    EXPECT_TRUE(weight->isScheduled(&FallingObject::updateFallingObject));
    // Twice, as every reset may run: the same state.
    weight->reset();
    EXPECT_EQ(weight->position(), home);
    EXPECT_TRUE(weight->armed && weight->atHome);
    vorn::Audio::get().clearHistory();
    play.step(240);
    EXPECT_EQ(weight->position(), home) << "nothing of the old fall goes on";
    EXPECT_EQ(timesPlayed(kSound), 0);

    weight->triggerFallingObject();
    game.stepSeconds(3.5f);
    EXPECT_EQ(weight->position(), vorn::Vec2(home.x, kGroundY));
    EXPECT_EQ(timesPlayed(kSound), 1);
}

// A landed object goes back up with the restart that follows a death, and can fall again.
TEST(FallingObjectTest, ADeathRestartRearmsALandedObject) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    FallingObject* weight = objectAt(world, 0);
    ASSERT_TRUE(weight);
    const vorn::Vec2 home = weight->position();
    weight->triggerFallingObject();
    game.stepSeconds(1.0f);
    ASSERT_EQ(weight->position().y, kGroundY);

    world.damagePlayer(1000);
    play.step();
    ASSERT_TRUE(game.scene()->levelOver);
    game.stepSeconds(GameScene::kResetDelay);
    play.step();
    ASSERT_FALSE(game.scene()->levelOver);
    EXPECT_EQ(weight->position(), home);
    EXPECT_TRUE(weight->armed);
    weight->triggerFallingObject();
    EXPECT_EQ(weight->numberOfRunningActions(), 1);
}

}  // namespace
