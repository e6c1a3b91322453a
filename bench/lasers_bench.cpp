// One whole frame of the director on a hall of 40 laser bases and 4 sweeping laser turrets
// (fixture_laser_hall): every base casting its beam against the terrain and testing it against the
// character, the turrets' slanted beams, the world layer's update and the headless draw of the beams,
// with the character standing at the start. Against the 16.7 ms of a frame at 60 per second.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "game/core/GameLayer.h"

namespace {

void BM_GameFrameWithFortyLaserBases(benchmark::State& state) {
    PlayedLevel level("fixture_laser_hall.vornlevel");
    if (!level.world || level.world->laserBases.size() != 40 || level.world->laserTurrets.size() != 4) {
        state.SkipWithError("the laser hall did not start with its lasers");
        return;
    }
    for (auto _ : state) vorn::Director::get().drawFrame();
    state.counters["bases"] = 40;
    state.counters["turrets"] = 4;
}
BENCHMARK(BM_GameFrameWithFortyLaserBases)->Unit(benchmark::kMicrosecond);

}  // namespace
