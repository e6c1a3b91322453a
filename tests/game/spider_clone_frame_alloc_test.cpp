// Counts every allocation of the program, to show that the per-frame functions of the spider and the
// clone allocate nothing on their arenas (3_22, 3_30): the spider's climb and turn, its scan of stars,
// webs in flight and body; the clone's sweep, its approach test, its star scan once engaged and the
// beam's terrain ray and contact test. Shooting a web (a sprite and its flight), a catch (its release
// callbacks), a hit and the clone's aftermath (explosions) allocate, once each; they are not counted.
// The engine's actions are stepped between, outside the count. A program of its own, as it replaces
// the global operator new.

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/support/CountingAllocator.h"
#include "game/bosses/Boss_3_2.h"
#include "game/bosses/Boss_3_3.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(SpiderCloneFrameAlloc, TheSpidersFramesAllocateNothingWithWebsInFlight) {
    GameScenario game;
    CharacterPlay play(game, "", 3, 22);
    ASSERT_TRUE(play);
    auto& spider = dynamic_cast<Boss_3_2&>(*play.world()->enemies.at(0));
    // On the ground, under the webs' band: they fly over the character's head.
    play.placeAt({1800, 120});
    long counted = 0;
    int webFrames = 0;
    for (int i = 0; i < 600; ++i) {
        if (i % 90 == 0) spider.shoot(kFrame);
        const long before = vorn::testing::allocations;
        spider.updateBoss_3_2(kFrame);
        spider.changeDirection(kFrame);
        spider.checkBullets(kFrame);
        counted += vorn::testing::allocations - before;
        webFrames += !spider.webs.empty();
        vorn::Director::get().actionManager().update(kFrame);
    }
    EXPECT_EQ(counted, 0);
    EXPECT_GT(webFrames, 300) << "webs were in flight";
    EXPECT_FALSE(play.world()->inWeb);
}

TEST(SpiderCloneFrameAlloc, TheClonesFramesAllocateNothingSweepingOrEngaged) {
    GameScenario game;
    CharacterPlay play(game, "", 3, 30);
    ASSERT_TRUE(play);
    auto& clone = dynamic_cast<Boss_3_3&>(*play.world()->cloneBoss);
    auto framesAllocate = [&](int frames) {
        long counted = 0;
        for (int i = 0; i < frames; ++i) {
            // Starting the sweep again builds its actions: that frame is not counted.
            const bool sweeping = clone.numberOfRunningActions() != 0;
            const long before = vorn::testing::allocations;
            clone.updateBoss_3_3(kFrame);
            if (sweeping) counted += vorn::testing::allocations - before;
            vorn::Director::get().actionManager().update(kFrame);
        }
        return counted;
    };
    EXPECT_EQ(framesAllocate(400), 0) << "sweeping";
    play.placeAt({760, 120});
    clone.updateBoss_3_3(kFrame);
    ASSERT_TRUE(clone.engaged());
    EXPECT_EQ(framesAllocate(400), 0) << "engaged";
    EXPECT_FALSE(clone.dead());
}

}  // namespace
