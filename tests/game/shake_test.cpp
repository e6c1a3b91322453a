// The screen shake and the explosion effect on the real game, headless: a shake is never restarted or
// stacked, whatever asks for it while one runs; another action on the scene or the finished level keeps
// it from starting; its offsets stay within its strength and the scene rests at the origin afterwards,
// also when it is cut short. The explosion plays once where it was asked for and goes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/DelayTime.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"

namespace {

const char* const kFlat = "fixture_flat.vornlevel";

TEST(ShakeTest, AShakeIsNeverRestartedOrStacked) {
    enum class Then { Nothing, ShakeAgain, Damage, OtherActionFirst, LevelFinished };
    const struct {
        const char* name;
        Then then;
        bool shakes;
    } cases[] = {
        {"one shake", Then::Nothing, true},
        {"asked again 5 frames in", Then::ShakeAgain, true},
        {"damage 5 frames in", Then::Damage, true},
        {"another action runs on the scene", Then::OtherActionFirst, false},
        {"the level is finished", Then::LevelFinished, false},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        GameScene& scene = *game.scene();
        if (c.then == Then::OtherActionFirst) scene.runAction(vorn::DelayTime::create(2).get());
        if (c.then == Then::LevelFinished) world.levelFinished = true;
        world.shake();
        int shakenFrames = 0;
        for (int frame = 1; frame <= 30; ++frame) {
            if (frame == 5 && c.then == Then::ShakeAgain) world.shake();
            if (frame == 5 && c.then == Then::Damage) world.damagePlayer(10);
            play.step();
            EXPECT_LE(scene.numberOfRunningActions(), 1) << c.name;
            const vorn::Vec2 p = scene.position();
            EXPECT_LE(std::abs(p.x), 10) << c.name;
            EXPECT_LE(std::abs(p.y), 10) << c.name;
            if (p != vorn::Vec2(0, 0)) shakenFrames = frame;
        }
        // 0.25 s from the first request: the last offset frame is the 14th or 15th, then it rests.
        if (c.shakes) {
            EXPECT_GE(shakenFrames, 14) << c.name;
            EXPECT_LE(shakenFrames, 15) << c.name << ": not restarted by the later request";
        } else {
            EXPECT_EQ(shakenFrames, 0) << c.name;
        }
        EXPECT_EQ(scene.position(), vorn::Vec2(0, 0)) << c.name;
    }
}

TEST(ShakeTest, StoppingTheScenesActionsMidShakePutsItBackAtRest) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameScene& scene = *game.scene();
    play.world()->shake();
    play.step(3);
    ASSERT_NE(scene.position(), vorn::Vec2(0, 0));
    scene.stopAllActions();
    EXPECT_EQ(scene.position(), vorn::Vec2(0, 0));
    play.world()->shake();
    EXPECT_EQ(scene.numberOfRunningActions(), 1) << "and the next shake can start";
}

TEST(ShakeTest, AnExplosionPlaysOnceOverTheObjectsAndGoes) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const size_t before = world.objectBatch->children().size();
    world.addExplosionAt({500, 200});
    ASSERT_EQ(world.objectBatch->children().size(), before + 1);
    auto* explosion = dynamic_cast<vorn::Sprite*>(world.objectBatch->children().back().get());
    ASSERT_TRUE(explosion);
    EXPECT_EQ(explosion->position(), vorn::Vec2(500, 200));
    EXPECT_EQ(explosion->zOrder(), 255);
    EXPECT_TRUE(
        explosion->isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName("Explosion_1_000.png")));
    play.step(6);
    EXPECT_EQ(world.objectBatch->children().size(), before + 1) << "still playing";
    // 25 frames at 1/120 s each.
    play.step(8);
    EXPECT_EQ(world.objectBatch->children().size(), before) << "removed when it ends";
}

}  // namespace
