// One frame of the world layer's update (animation state, camera, two simulation steps against every
// floor, ceiling and nearby wall, exit and fall checks) on the large fixture level: about 2,000 pieces
// and 740 collision lines, the character standing on the first mound or running along the level.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"

namespace {

void BM_WorldLayerFrameStanding(benchmark::State& state) {
    PlayedLevel level("fixture_large.vornlevel");
    if (!level.world || !level.world->character->onGround) {
        state.SkipWithError("the large level did not start with the character on the ground");
        return;
    }
    for (auto _ : state) level.world->update(1.0f / 60);
    state.counters["segments"] =
        double(level.world->horizontalSegmentCount + level.world->verticalSegmentCount);
}
BENCHMARK(BM_WorldLayerFrameStanding)->Unit(benchmark::kMicrosecond);

// Whole frames of the director (world update, control step, callbacks) with right held: the character
// runs, jumps the mounds' walls by climbing them and moves the camera; put back every 600 frames.
void BM_GameFrameRunning(benchmark::State& state) {
    PlayedLevel level("fixture_large.vornlevel");
    if (!level.world) {
        state.SkipWithError("the large level did not start");
        return;
    }
    GameLayer& world = *level.world;
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 600 == 0) {
            world.character->setPosition(world.startPosition);
            world.character->updateRect();
        }
        world.rightHeld = true;
        if (GameHud* hud = GameHud::getLayer()) hud->jumpKeyHeld = true;
        vorn::Director::get().drawFrame();
    }
}
BENCHMARK(BM_GameFrameRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
