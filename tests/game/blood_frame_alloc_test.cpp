// Counts every allocation of the program, to show that a drawn frame of a level with 100 stains on
// screen allocates nothing: each stain is drawn from the canvas it was painted into once. A program of
// its own, as it replaces the global operator new.

#include <gtest/gtest.h>

#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/support/DrawnArt.h"
#include "game/support/GameScenario.h"

namespace {

TEST(BloodFrameAllocationTest, AFrameWithAHundredStainsOnScreenAllocatesNothing) {
    GameScenario game;
    DrawnArt art;
    ASSERT_TRUE(art.renderer.isReady());
    ASSERT_TRUE(game.startLevel(GameScenario::fixture("fixture_blood.vornlevel")));
    GameLayer& world = *game.world();
    world.levelTime = 1;
    for (int i = 0; i < 100; ++i)
        world.splashBloodAt(vorn::Vec2(float(40 + 60 * (i % 15)), float(80 + 60 * (i / 15))));
    ASSERT_EQ(world.bloodSprites.size(), 100u);
    game.stepSeconds(1.0f);  // grown, and the opening fall over

    const long before = vorn::testing::allocations;
    game.step(30);
    EXPECT_EQ(vorn::testing::allocations - before, 0);
    EXPECT_GE(art.renderer.drawCalls(), 100) << "every stain is drawn";
}

}  // namespace
