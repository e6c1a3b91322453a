// Counts every allocation of the program, to show that the archers, fireball throwers, spinning enemies
// and small spiders allocate nothing in a frame of play: archers facing and watching their arrows fly,
// throwers standing, shrunk or waiting with their fireballs in flight, spinners rolling and climbing,
// spiders running. What allocates is a new shot (its sprite and flight), the start of a thrower's
// growing or shrinking (the engine's action list makes a node's entry anew when its first action
// starts) and the blood an invulnerable character sheds once per touch; those frames are told apart
// and left out. A program of its own, as it replaces the global operator new.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/enemies/Enemy_0_2.h"
#include "game/enemies/Enemy_2_2.h"
#include "game/enemies/Enemy_3_1.h"
#include "game/enemies/Enemy_3_2.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"

namespace {

// What a frame did that may allocate: shots made, one-shot callbacks run, and blood in the air (the
// engine's particle drawing grows its vertex list as a burst spreads).
struct Marks {
    size_t shots = 0;
    int calls = 0;
    bool bleeding = false;
    bool operator==(const Marks&) const = default;
};

// Steps `frames` frames one by one; the frames that allocated although nothing of `marks` changed and
// no blood was in the air.
std::vector<int> allocatingFrames(CharacterPlay& play, int frames, const std::function<Marks()>& marks) {
    std::vector<int> found;
    for (int frame = 0; frame < frames; ++frame) {
        const Marks before = marks();
        const long allocations = vorn::testing::allocations;
        play.step();
        const bool allocated = vorn::testing::allocations != allocations;
        const Marks after = marks();
        if (allocated && after == before && !after.bleeding) found.push_back(frame);
    }
    return found;
}

bool bleeding(const GameLayer& world) {
    return particlesIn(world).bursts > 0;
}

TEST(RangedEnemyFrameAllocationTest, ArchersAndTheirArrowsAllocateNothingBetweenShots) {
    GameScenario game;
    CharacterPlay play(game, "fixture_archers.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    const std::vector<Enemy_0_2*> archers = objectsOf<Enemy_0_2>(world.objectBatch);
    ASSERT_EQ(archers.size(), 2u);
    play.step(60);
    const auto marks = [&] {
        Marks m;
        for (const Enemy_0_2* a : archers) m.shots += a->arrows.size();
        m.bleeding = bleeding(world);
        return m;
    };
    EXPECT_EQ(allocatingFrames(play, 240, marks), std::vector<int>{});
    EXPECT_GE(archers[0]->arrows.size(), 4u) << "arrows in flight, passing through the character";
}

TEST(RangedEnemyFrameAllocationTest, FireballThrowersAllocateOnlyToAppearShrinkAndThrow) {
    GameScenario game;
    CharacterPlay play(game, "fixture_throwers.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const std::vector<Enemy_2_2*> throwers = objectsOf<Enemy_2_2>(world.objectBatch);
    ASSERT_EQ(throwers.size(), 2u);
    Enemy_2_2& imp = *throwers[0];
    play.step(60);
    imp.triggerFallingObject();
    // Each appearance and each shrink begins in the frame its one-shot callback runs.
    bool placing = false, vanishing = false;
    int calls = 0;
    const auto marks = [&] {
        const bool nowPlacing = imp.isScheduled(&Enemy_2_2::changePlace);
        const bool nowVanishing = imp.isScheduled(&Enemy_2_2::dissapear);
        calls += (placing && !nowPlacing) + (vanishing && !nowVanishing);
        placing = nowPlacing;
        vanishing = nowVanishing;
        return Marks{imp.fireballs.size(), calls, bleeding(world)};
    };
    EXPECT_EQ(allocatingFrames(play, 60 * 12, marks), std::vector<int>{});
    EXPECT_GE(imp.fireballs.size(), 3u);
    EXPECT_EQ(world.damage, 0) << "every fireball came after its thrower had shrunk";
}

TEST(RangedEnemyFrameAllocationTest, SpinnersAndSmallSpidersAllocateNothingAsTheyRun) {
    GameScenario game;
    CharacterPlay play(game, "fixture_rollers.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_1& spinner = *objectsOf<Enemy_3_1>(world.objectBatch).at(0);
    Enemy_3_2& spider = *objectsOf<Enemy_3_2>(world.objectBatch).at(0);
    // Beyond the spinner's wall: it rolls up to the wall and climbs beside it; the spider swings about
    // its place, then runs at the character once it sees it (it stays out of its reach).
    play.placeAt({1800, 120});
    spinner.triggerFallingObject();
    // The camera settles on the new place first (the batches' vertex lists grow to what it sees).
    play.step(90);
    EXPECT_EQ(allocatingFrames(play, 240, [] { return Marks{}; }), std::vector<int>{})
        << "rolling, against the wall, swinging";

    play.placeAt({2300, 400});
    const long seen = vorn::testing::allocations;
    play.step(10);
    EXPECT_EQ(vorn::testing::allocations - seen, 0) << "running at the character";
    EXPECT_NE(spider.drive, 0);
    EXPECT_EQ(world.damage, 0);
}

}  // namespace
