// One whole frame of the director on a hall of 20 gun turrets and 10 cameras (fixture_watch_hall):
// every turret's sight ray to the character (all ten of those in the open see it, the ten on the roof
// never do), their aiming, firing and missiles in flight, and every camera's beam cast to the terrain
// and tested against the character, with the world layer's update. The turrets' missiles are made
// harmless so that the character stands through the run. Against the 16.7 ms of a frame at 60 per second.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Turret.h"

namespace {

void BM_GameFrameWithTwentyTurretsAndTenCameras(benchmark::State& state) {
    PlayedLevel level("fixture_watch_hall.vornlevel");
    if (!level.world || level.world->turrets.size() != 20 || level.world->cameras.size() != 10) {
        state.SkipWithError("the watch hall did not start with its turrets and cameras");
        return;
    }
    // The first volley may have killed the character before the missiles were made harmless: its
    // restart comes 1.5 s later.
    for (const auto& node : level.world->turrets) static_cast<Turret&>(*node).damagePerHit = 0;
    vorn::Director::get().step(120);
    if (level.world->gameScene()->levelOver || !level.world->character->isVisible() || level.world->damage) {
        state.SkipWithError("the character did not stand in the watch hall");
        return;
    }
    for (auto _ : state) vorn::Director::get().drawFrame();
    state.counters["turrets"] = 20;
    state.counters["cameras"] = 10;
    // The share of the 16.7 ms frame: seconds per frame × 60.
    state.counters["ofFrame"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrameWithTwentyTurretsAndTenCameras)->Unit(benchmark::kMicrosecond);

}  // namespace
