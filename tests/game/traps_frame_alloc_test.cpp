// Counts every allocation of the program, to show that the traps' per-frame functions allocate nothing:
// 20 spinning blades, 20 idle mines, 20 falling objects (hanging, then half of them falling) and 10
// gravity pits bending 20 stars in flight, with the character standing apart. A program of its own, as
// it replaces the global operator new.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SpriteBatchNode.h"
#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/objects/Blade.h"
#include "game/objects/FallingObject.h"
#include "game/objects/GravityPit.h"
#include "game/objects/Mine.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Stars.h"

namespace {

struct Traps {
    std::vector<Blade*> blades;
    std::vector<Mine*> mines;
    std::vector<FallingObject*> weights;
    std::vector<GravityPit*> pits;

    explicit Traps(const GameLayer& world)
        : blades(objectsOf<Blade>(world.objectBatch)),
          mines(objectsOf<Mine>(world.objectBatch)),
          weights(objectsOf<FallingObject>(world.terrainBatch)),
          pits(objectsOf<GravityPit>(world.objectBatch)) {}

    // Allocations made by `frames` frames of every trap's own per-frame function.
    long allocationsOver(int frames) {
        const float dt = 1.0f / 60;
        const long before = vorn::testing::allocations;
        for (int i = 0; i < frames; ++i) {
            for (Blade* b : blades) b->updateBlade(dt);
            for (Mine* m : mines) m->updateMine(dt);
            for (FallingObject* w : weights) w->updateFallingObject(dt);
            for (GravityPit* p : pits) p->updateGravityPit(dt);
        }
        return vorn::testing::allocations - before;
    }
};

TEST(TrapFrameAllocationTest, TrapsTickWithoutAllocating) {
    GameScenario game;
    CharacterPlay play(game, "fixture_traps.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Traps traps(world);
    ASSERT_EQ(traps.blades.size(), 20u);
    ASSERT_EQ(traps.mines.size(), 20u);
    ASSERT_EQ(traps.weights.size(), 20u);
    ASSERT_EQ(traps.pits.size(), 10u);
    // The blades have started turning in the frames before.
    EXPECT_EQ(traps.allocationsOver(120), 0) << "idle, nothing in flight";

    // Stars in flight around every pit, some within reach of their pull.
    for (size_t i = 0; i < 20; ++i) {
        const GravityPit* pit = traps.pits[i / 2];
        putStar(world, pit->position() + vorn::Vec2(i % 2 ? 200.0f : -200.0f, -150), i % 2 ? 180.0f : 0.0f);
    }
    for (size_t i = 0; i < traps.weights.size(); i += 2) traps.weights[i]->triggerFallingObject();
    EXPECT_EQ(traps.allocationsOver(10), 0) << "stars bending, weights falling";
}

}  // namespace
