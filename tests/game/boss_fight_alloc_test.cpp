// Counts every allocation of the program, to show that the fire lord's and the tunnels' fights allocate
// nothing in a frame on their arenas beyond what they make: the hidden lord watching, the fighting lord
// rising and sinking with its fireballs in flight and stars passing, allocate only when it spits a
// fireball (a new sprite and its flight); tunnels at rest, sinking and rising allocate only when one
// starts to move (its sequence) and when it lets its enemy out (a new enemy). A program of its own, as
// it replaces the global operator new.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SpriteBatchNode.h"
#include "engine/support/CountingAllocator.h"
#include "game/bosses/Boss_2_1.h"
#include "game/bosses/Boss_3_1.h"
#include "game/core/GameLayer.h"
#include "game/enemies/Enemy.h"
#include "game/support/GameScenario.h"
#include "game/support/Stars.h"

namespace {

constexpr int kSettleFrames = 10;

long allocationsOver(GameScenario& game, int frames) {
    const long before = vorn::testing::allocations;
    game.step(frames);
    return vorn::testing::allocations - before;
}

// The frames of `frames` that allocated.
std::vector<int> allocatingFrames(GameScenario& game, int frames) {
    std::vector<int> found;
    for (int frame = 0; frame < frames; ++frame)
        if (allocationsOver(game, 1) != 0) found.push_back(frame);
    return found;
}

TEST(BossFightAllocationTest, TheFireLordAllocatesOnlyTheFireballsItSpits) {
    GameScenario game;
    ASSERT_TRUE(game.startLevel(std::string(VORN_TEST_ASSET_DIR) + "/2_15.vornlevel", 2, 15));
    game.step(kSettleFrames);
    GameLayer& world = *game.world();
    auto* lord = dynamic_cast<Boss_2_1*>(world.boss);
    ASSERT_NE(lord, nullptr);
    game.step(30);
    EXPECT_EQ(allocationsOver(game, 100), 0) << "hidden, before its first call";

    // Every biter dead where it sleeps, so that nothing else moves; the lord reveals itself.
    for (const auto& node : world.enemies)
        for (int hit = 0; hit < 2; ++hit) {
            putStar(world, node->position());
            game.step(1);
        }
    for (int i = 0; i < 13 * 60 && !lord->isVisible(); ++i) game.step(1);
    ASSERT_TRUE(lord->isVisible());
    game.step(30);
    EXPECT_EQ(allocationsOver(game, 60), 0) << "revealed, waiting";

    putStar(world, lord->position());
    game.step(30);
    ASSERT_TRUE(lord->isScheduled(&Boss_2_1::shootFireball));
    // From the start the character is in its sight for most of its band, out of its fireballs' reach.
    const std::vector<int> frames = allocatingFrames(game, 4 * 60);
    const size_t spat = lord->fireballs.size();
    EXPECT_GE(spat, 1u) << "it spat fire";
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], int(Boss_2_1::kFireInterval * 60) - 1)
            << "frame " << frames[i] << ": more than a fireball's spitting";
    EXPECT_LE(frames.size(), 5u);

    // Stars passing high over it.
    putStar(world, lord->position() + vorn::Vec2(-300, 400));
    game.step(1);
    EXPECT_EQ(allocationsOver(game, 5), 0) << "stars passing";
}

TEST(BossFightAllocationTest, TunnelsAllocateOnlyToMoveAndToLetAnEnemyOut) {
    GameScenario game;
    ASSERT_TRUE(game.startLevel(std::string(VORN_TEST_ASSET_DIR) + "/3_15.vornlevel", 3, 15));
    game.step(kSettleFrames);
    GameLayer& world = *game.world();
    ASSERT_EQ(world.tunnels.size(), 3u);
    game.step(10);
    EXPECT_EQ(allocationsOver(game, 90), 0) << "at rest, before the first try";

    // Every tunnel sinking: the frames of their motions allocate only when each lets its enemy out.
    for (const auto& node : world.tunnels) {
        auto& tunnel = static_cast<Boss_3_1&>(*node);
        for (int i = 0; i < 200 && tunnel.numberOfRunningActions() == 0; ++i) tunnel.shootSaws(0);
        ASSERT_GT(tunnel.numberOfRunningActions(), 0);
    }
    game.step(2);
    EXPECT_EQ(allocationsOver(game, int(Boss_3_1::kSinkSeconds * 60) - 6), 0) << "sinking";
    game.step(10);  // the enemies come out
    ASSERT_EQ(world.enemies.size(), 3u);
    EXPECT_EQ(allocationsOver(game, 60), 0) << "rising, their enemies climbing";
}

}  // namespace
