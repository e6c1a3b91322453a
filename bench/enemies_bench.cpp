// One whole frame of the director on a level with 30 melee enemies (fixture_horde), all awake: the near
// ones chase the character (a line-of-sight ray and a wall probe each a frame), the ones behind the two
// blocks attack where they stand, and the world layer's update, the control step and the headless draw
// run as in play. Every two seconds, off the clock, the enemies are put back and woken again, so that
// they are always chasing and none reaches the character. And the same on the busiest watchers a level
// holds in one (fixture_busy): the horde beside 20 gun turrets, 10 cameras and 40 laser bases with 4
// laser turrets, every sight ray, beam and probe included, against the 16.7 ms of a frame. And a level
// of the other enemies (fixture_ranged_crowd), all awake around an invulnerable character: twenty
// archers shooting every second (their arrows, up to fifteen each, tested every frame), ten fireball
// throwers going round their spawn points, twenty spinners rolling at the character and twenty small
// spiders in their pits.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/Power.h"
#include "game/enemies/Enemy_0_2.h"
#include "game/objects/Item.h"
#include "game/objects/Turret.h"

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

// The benchmark's frames, with every enemy put back and woken again each round, off the clock.
void playAwake(benchmark::State& state, GameLayer& world) {
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % kRoundFrames == 0) {
            state.PauseTiming();
            wakeAll(world);
            state.ResumeTiming();
        }
        vorn::Director::get().drawFrame();
    }
}

void BM_GameFrameWithEnemies(benchmark::State& state) {
    PlayedLevel level("fixture_horde.vornlevel");
    if (!level.world || level.world->enemies.size() != kEnemies) {
        state.SkipWithError("the horde level did not start with its enemies");
        return;
    }
    GameLayer& world = *level.world;
    playAwake(state, world);
    if (world.damage > 0) state.SkipWithError("an enemy reached the character");
    state.counters["enemies"] = double(kEnemies);
}
BENCHMARK(BM_GameFrameWithEnemies)->Unit(benchmark::kMicrosecond);

void BM_GameFrameOnTheBusiestWatchers(benchmark::State& state) {
    PlayedLevel level("fixture_busy.vornlevel");
    if (!level.world || level.world->enemies.size() != kEnemies || level.world->turrets.size() != 20 ||
        level.world->cameras.size() != 10 || level.world->laserBases.size() != 40) {
        state.SkipWithError("the busy level did not start with its watchers");
        return;
    }
    GameLayer& world = *level.world;
    // Missiles that hurt would end the run in a death and its restart.
    for (const auto& node : world.turrets) static_cast<Turret&>(*node).damagePerHit = 0;
    playAwake(state, world);
    if (world.damage > 0) state.SkipWithError("something reached the character");
    // The share of the 16.7 ms frame: seconds per frame x 60.
    state.counters["ofFrame"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrameOnTheBusiestWatchers)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithRangedAndSpinningEnemies(benchmark::State& state) {
    PlayedLevel level("fixture_ranged_crowd.vornlevel");
    if (!level.world || level.world->enemies.size() != 70) {
        state.SkipWithError("the crowd level did not start with its enemies");
        return;
    }
    GameLayer& world = *level.world;
    world.powers[Power::Invulnerability] = true;
    for (const auto& node : world.enemies) static_cast<Item&>(*node).triggerFallingObject();
    // Fifteen seconds first, so that the archers have their arrows in flight.
    vorn::Director::get().step(60 * 15);
    size_t arrows = 0;
    for (const auto& node : world.enemies)
        if (const auto* archer = dynamic_cast<const Enemy_0_2*>(node.get())) arrows += archer->arrows.size();
    for (auto _ : state) vorn::Director::get().drawFrame();
    if (world.damage > 0 || world.gameScene()->levelOver) state.SkipWithError("the character was hurt");
    state.counters["arrows"] = double(arrows);
    state.counters["ofFrame"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrameWithRangedAndSpinningEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
