// One whole frame of the director on a level with 200 level objects (platforms, trampolines, teleporter
// pairs and the datapad, fixture_crowd): the world layer's update, the control step, every object's own
// per-frame function and the headless draw, with the character standing at the start.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "game/core/GameLayer.h"

namespace {

void BM_GameFrameWithTwoHundredObjects(benchmark::State& state) {
    PlayedLevel level("fixture_crowd.vornlevel");
    if (!level.world || level.world->platforms.size() != 60 || level.world->teleporters.size() != 68) {
        state.SkipWithError("the crowd level did not start with its objects");
        return;
    }
    for (auto _ : state) vorn::Director::get().drawFrame();
    state.counters["objects"] = 200;
}
BENCHMARK(BM_GameFrameWithTwoHundredObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
