// Counts every allocation of the program, to show that the melee enemies allocate nothing in a frame:
// asleep, chasing, pressed against a wall, standing idle or restarting their run where they cannot
// reach the character, and with stars flying past. Only the start of an attack allocates, in the
// engine's action list, which drops a node's entry when its last action ends and makes it anew for the
// next; so an enemy attacking over and over allocates once per attack, never in the frames between. A
// hit or a bite allocates too, in the blood it sprays and the world's shake. A program of its own, as it
// replaces the global operator new.

#include <gtest/gtest.h>

#include <vector>

#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/enemies/Enemy_0_1.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Stars.h"

namespace {

// Allocations made by `frames` whole frames: the enemies' callbacks and actions as the engine runs them.
long allocationsOver(CharacterPlay& play, int frames) {
    const long before = vorn::testing::allocations;
    play.step(frames);
    return vorn::testing::allocations - before;
}

TEST(EnemyFrameAllocationTest, MeleeEnemiesAllocateNothingBetweenAttacks) {
    GameScenario game;
    CharacterPlay play(game, "fixture_enemies.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const std::vector<MeleeEnemy*> enemies = objectsOf<MeleeEnemy>(world.objectBatch);
    ASSERT_EQ(enemies.size(), 3u);
    play.step(120);
    EXPECT_EQ(allocationsOver(play, 120), 0) << "asleep";

    // On the lower block of the step, just beside the guard behind it: the guard runs up and attacks the
    // air under the character, again and again.
    MeleeEnemy& guard = *enemies[2];
    play.placeAt(vorn::Vec2(1850, 192));
    guard.triggerFallingObject();
    play.step(120);
    ASSERT_FALSE(guard.runAnimating) << "attacking";
    int lastAllocating = -100;
    for (int frame = 0; frame < 180; ++frame) {
        if (allocationsOver(play, 1) == 0) continue;
        EXPECT_GE(frame - lastAllocating,
                  int(Enemy_0_1::kArt.pauseAfterBite * 60 + MeleeEnemy::kBiteDelay * 60))
            << "frame " << frame << ": more than the start of each attack";
        lastAllocating = frame;
    }
    EXPECT_EQ(world.damage, 0) << "nobody bitten";

    // Up on the higher block, out of every enemy's reach: chasing, pressed against the walls of the
    // step, standing idle below the character.
    for (MeleeEnemy* e : enemies) e->triggerFallingObject();
    play.placeAt(vorn::Vec2(1760, 228));
    play.step(120);
    EXPECT_TRUE(enemies[0]->runAnimating && enemies[1]->runAnimating) << "their run restarted every frame";
    EXPECT_EQ(allocationsOver(play, 120), 0) << "out of reach";

    // Stars flying by, above the enemies.
    for (MeleeEnemy* e : enemies) putStar(world, e->position() + vorn::Vec2(0, 200));
    play.step();
    EXPECT_EQ(allocationsOver(play, 5), 0) << "stars passing";
}

}  // namespace
