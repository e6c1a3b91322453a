// One whole frame of the director on a level with 70 traps (fixture_traps: 20 blades turning, 20 mines,
// 20 falling objects, 10 gravity pits), the character standing at the start: the world layer's update,
// the control step, every trap's own per-frame function and the headless draw. With 20 stars in flight
// past the pits, each pit measures and bends every star, and the world's star check tests them all.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/objects/Bullet.h"

namespace {

constexpr int kTraps = 70;
constexpr int kStars = 20;

bool started(const PlayedLevel& level) {
    return level.world && level.world->blades.size() == 20 && level.world->mines.size() == 20 &&
           level.world->resettables.size() == 20;
}

void BM_GameFrameWithTraps(benchmark::State& state) {
    PlayedLevel level("fixture_traps.vornlevel");
    if (!started(level)) {
        state.SkipWithError("the traps level did not start with its traps");
        return;
    }
    for (auto _ : state) vorn::Director::get().drawFrame();
    state.counters["traps"] = kTraps;
}
BENCHMARK(BM_GameFrameWithTraps)->Unit(benchmark::kMicrosecond);

// Stars flying both ways along the level 180 points above the pits, within their pull; put back every 15
// frames so that 20 are always in flight.
void BM_GameFrameWithTrapsAndStars(benchmark::State& state) {
    PlayedLevel level("fixture_traps.vornlevel");
    if (!started(level)) {
        state.SkipWithError("the traps level did not start with its traps");
        return;
    }
    GameLayer& world = *level.world;
    std::vector<vorn::RefPtr<Bullet>> flight;
    for (int i = 0; i < kStars; ++i) flight.push_back(Bullet::createBullet("throwing_star.png"));
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 15 == 0) {
            state.PauseTiming();
            for (int i = 0; i < kStars; ++i) {
                Bullet& star = *flight[size_t(i)];
                // The star check takes out stars that leave the level far behind; they come back here.
                if (!star.parent()) world.objectBatch->addChild(&star, 255);
                if (std::find(world.stars.begin(), world.stars.end(), flight[size_t(i)]) == world.stars.end())
                    world.stars.push_back(flight[size_t(i)]);
                star.setPosition(300.0f + 300 * i, 700);
                star.angle = i % 2 ? 180.0f : 0.0f;
                star.setVisible(true);
            }
            state.ResumeTiming();
        }
        vorn::Director::get().drawFrame();
    }
    state.counters["stars"] = double(world.stars.size());
}
BENCHMARK(BM_GameFrameWithTrapsAndStars)->Unit(benchmark::kMicrosecond);

}  // namespace
