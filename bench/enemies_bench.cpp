// One whole frame of the director on a level with 30 melee enemies (fixture_horde), all awake: the near
// ones chase the character (a line-of-sight ray and a wall probe each a frame), the ones behind the two
// blocks attack where they stand, and the world layer's update, the control step and the headless draw
// run as in play. Every two seconds, off the clock, the enemies are put back and woken again, so that
// they are always chasing and none reaches the character.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/objects/Item.h"

namespace {

constexpr size_t kEnemies = 30;
constexpr int kRoundFrames = 120;

void wakeAll(GameLayer& world) {
    for (const auto& node : world.enemies) {
        auto& enemy = static_cast<Item&>(*node);
        enemy.reset();
        enemy.triggerFallingObject();
    }
}

void BM_GameFrameWithEnemies(benchmark::State& state) {
    PlayedLevel level("fixture_horde.vornlevel");
    if (!level.world || level.world->enemies.size() != kEnemies) {
        state.SkipWithError("the horde level did not start with its enemies");
        return;
    }
    GameLayer& world = *level.world;
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % kRoundFrames == 0) {
            state.PauseTiming();
            wakeAll(world);
            state.ResumeTiming();
        }
        vorn::Director::get().drawFrame();
    }
    if (world.damage > 0) state.SkipWithError("an enemy reached the character");
    state.counters["enemies"] = double(kEnemies);
}
BENCHMARK(BM_GameFrameWithEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
