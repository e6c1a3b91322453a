// Counts every allocation of the program, to show that the world layer's frame and the HUD's control
// step allocate nothing while the character stands or runs. A program of its own, as it replaces the
// global operator new.

#include <gtest/gtest.h>

#include "engine/input/KeyCodes.h"
#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"

namespace {

// Allocations made by `frames` frames of the world layer's update and the HUD's control step alone.
long allocationsOver(CharacterPlay& play, GameHud& hud, int frames) {
    const float dt = 1.0f / 60;
    const long before = vorn::testing::allocations;
    for (int i = 0; i < frames; ++i) {
        play.world()->update(dt);
        hud.update(dt);
        play.body().updateRect();
    }
    return vorn::testing::allocations - before;
}

TEST(WorldFrameAllocationTest, StandingAndRunningAllocateNothing) {
    GameScenario game;
    CharacterPlay play(game, "fixture_flat.vornlevel");
    ASSERT_TRUE(play);
    EXPECT_EQ(allocationsOver(play, *game.scene()->hud, 60), 0) << "standing";
    play.press(vorn::keys::kRight);
    play.step(40);
    ASSERT_EQ(play.body().state, PhysicObject::kRunning);
    EXPECT_EQ(allocationsOver(play, *game.scene()->hud, 30), 0) << "running";
    EXPECT_EQ(play.body().state, PhysicObject::kRunning);
}

}  // namespace
