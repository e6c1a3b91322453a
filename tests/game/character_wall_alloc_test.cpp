// Counts every allocation of the program, to show that jumping up along a wall, where the sideways jump
// starts over every frame, allocates nothing. A program of its own, as it replaces the global operator
// new.

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"

namespace {

TEST(CharacterWallAllocationTest, JumpingUpAlongAWallAllocatesNothing) {
    GameScenario game;
    CharacterPlay play(game, "fixture_walls.vornlevel");
    ASSERT_TRUE(play);
    PhysicObject& body = play.body();
    play.press(vorn::keys::kRight);
    ASSERT_LT(play.stepUntil([&] { return body.againstRightWall && body.onGround; }, 120), 120);
    play.press(vorn::keys::kUp);
    ASSERT_LT(play.stepUntil([&] { return body.state == PhysicObject::kJumpingSideways; }, 10), 10);

    // The frame's own work in the engine's order: the actions, the world layer, the controls and the
    // character's box.
    GameHud& hud = *game.scene()->hud;
    vorn::ActionManager& actions = vorn::Director::get().actionManager();
    const float dt = 1.0f / 60;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(body.state, PhysicObject::kJumpingSideways);
        ASSERT_TRUE(body.againstRightWall);
        const long before = vorn::testing::allocations;
        actions.update(dt);
        play.world()->update(dt);
        hud.update(dt);
        body.updateRect();
        EXPECT_EQ(vorn::testing::allocations - before, 0) << "frame " << i;
    }
    EXPECT_EQ(body.numberOfRunningActions(), 1) << "the sideways jump, started over, still runs";
}

}  // namespace
