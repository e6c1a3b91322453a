// Determinism: a recorded run through a level with moving objects, replayed the way the runner replays
// it, hashes the world (character, every object, the random generator) at fixed frames, and the hashes
// must be the stored ones. Any change that alters a replay changes a hash here at once.
//
// Updating the hashes on purpose: when a change is meant to alter play (a constant, an order of
// operations, a new object behaviour), run
//     VORN_PRINT_STATE_HASHES=1 ./tests/game_tests --gtest_filter='StateHash*'
// in the build folder, check that the run still does what the comment of the fixture says (the test
// checks the landmarks below as well), paste the printed table over kExpected and commit it on its own,
// saying what changed play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/ReplaySession.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/objects/Datapad.h"
#include "game/objects/Trampoline.h"
#include "game/support/GameScenario.h"
#include "game/support/WorldStateHash.h"

namespace {

struct Checkpoint {
    unsigned long frame;
    uint64_t hash;
};

// Frames count from launch, as the script's do.
const Checkpoint kExpected[] = {
    {40, 0x6aec21524a674c87},  {80, 0x9f5dd0b3161c60db},  {120, 0x72ee0164cecc340e},
    {160, 0xfe77189672e53f0b}, {200, 0x958e26335d7cad51}, {240, 0xc2bc141aa4450d73},
};

struct Replayed {
    std::vector<Checkpoint> hashes;
    float highestJumpPower = 0;
    float longestStep = 0;  // the largest jump of the character's x in one frame: the teleport
    bool datapadTaken = false;
    bool exitReached = false;
    bool died = false;
};

Replayed replay() {
    Replayed run;
    GameScenario game;
    ReplaySession session;
    std::string error;
    EXPECT_TRUE(
        session.loadScript(std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/fixture_hash.txt", error))
        << error;
    MenuLevel::level = 0;
    MenuSubLevel::sublevel = 1;
    MenuLoading::setLevelPath(GameScenario::fixture("fixture_hash.vornlevel"));
    vorn::Director& director = vorn::Director::get();
    director.runWithScene(MenuLoading::scene().get());
    float lastX = 0;
    for (const Checkpoint& checkpoint : kExpected) {
        while (director.frameCount() < checkpoint.frame) {
            session.beforeFrame();
            director.drawFrame();
            session.afterFrame();
            GameLayer* world = game.world();
            if (!world) continue;
            const float x = world->character->position().x;
            if (lastX != 0 && std::abs(x - lastX) > run.longestStep) run.longestStep = std::abs(x - lastX);
            lastX = x;
            run.highestJumpPower = std::max(run.highestJumpPower, world->jumpPower);
            run.datapadTaken |= world->datapad && !world->datapad->isVisible();
            run.died |= game.scene()->levelOver;
        }
        GameLayer* world = game.world();
        run.hashes.push_back({checkpoint.frame, world ? worldStateHash(*world) : 0});
    }
    run.exitReached = session.exitReached();
    return run;
}

TEST(StateHash, TheRecordedRunAmongObjectsHashesAsStored) {
    const Replayed run = replay();
    // The landmarks of the run, so that an updated table still describes the same run.
    EXPECT_GE(run.highestJumpPower, Trampoline::launchPower(4)) << "bounced on the trampoline";
    EXPECT_GT(run.longestStep, 1000) << "went through the teleporter";
    EXPECT_TRUE(run.datapadTaken);
    EXPECT_TRUE(run.exitReached);
    EXPECT_FALSE(run.died);

    if (std::getenv("VORN_PRINT_STATE_HASHES")) {
        for (const Checkpoint& c : run.hashes) std::printf("    {%lu, 0x%016" PRIx64 "},\n", c.frame, c.hash);
        GTEST_SKIP() << "printed the hashes instead of checking them";
    }
    ASSERT_EQ(run.hashes.size(), std::size(kExpected));
    for (size_t i = 0; i < run.hashes.size(); ++i)
        EXPECT_EQ(run.hashes[i].hash, kExpected[i].hash) << "frame " << kExpected[i].frame;
}

// The same run twice in one process hashes the same: the hash reads only replayed state.
TEST(StateHash, ASecondReplayHashesTheSame) {
    const Replayed first = replay();
    const Replayed second = replay();
    ASSERT_EQ(first.hashes.size(), second.hashes.size());
    for (size_t i = 0; i < first.hashes.size(); ++i)
        EXPECT_EQ(first.hashes[i].hash, second.hashes[i].hash) << "frame " << first.hashes[i].frame;
}

}  // namespace
