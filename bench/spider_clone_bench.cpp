// One whole frame of the director on the spider's and the clone's arenas (3_22 and 3_30 of the asset
// pack) at their busiest, the world layer's update, the control step and the headless draw included:
// the spider in its last, fastest phase climbing after the character on the low perch, shooting every
// 1.1 s, its webs catching the character again and again; the clone sweeping its beam (a terrain ray a
// frame), then after its death, when every terrain tile within 1,500 points of the character draws a
// random number each frame and explosions keep bursting. Against the 16.7 ms of a frame; `drawn:1`
// draws every frame with the headless backend (the beam, the webs and the explosions included).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/bosses/Boss_3_2.h"
#include "game/bosses/Boss_3_3.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"

namespace {

// A boss arena of the asset pack, drawn or not.
struct Arena {
    Arena(int worldNumber, int levelNumber, bool drawn)
        : level(worldNumber, levelNumber, drawn ? &renderer : nullptr) {}
    vorn::HeadlessRenderer renderer{960, 640};
    PlayedLevel level;
};

void placeCharacter(GameLayer& world, vorn::Vec2 at) {
    world.character->setPosition(at);
    world.character->updateRect();
}

// The share of the 16.7 ms frame: seconds per frame x 60.
void countShareOfFrame(benchmark::State& state) {
    state.counters["ofFrame"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SpiderFightFrame(benchmark::State& state) {
    Arena arena(3, 22, state.range(0) != 0);
    PlayedLevel& level = arena.level;
    auto* spider = level.world && !level.world->enemies.empty()
                       ? dynamic_cast<Boss_3_2*>(level.world->enemies[0].get())
                       : nullptr;
    if (!spider) {
        state.SkipWithError("the spider's arena did not start with its spider");
        return;
    }
    GameLayer& world = *level.world;
    // The last phase, as its twelfth hit is due.
    spider->phase = Boss_3_2::kPhases;
    spider->speed = Boss_3_2::phaseRow(Boss_3_2::kPhases).speed;
    spider->schedule(&Boss_3_2::changeDirection, Boss_3_2::phaseRow(Boss_3_2::kPhases).changeDirectionEvery);
    spider->schedule(&Boss_3_2::shoot, Boss_3_2::phaseRow(Boss_3_2::kPhases).shootEvery);
    placeCharacter(world, vorn::Vec2(1560, 264));
    for (auto _ : state) vorn::Director::get().drawFrame();
    if (spider->phase != Boss_3_2::kPhases) state.SkipWithError("the spider left its last phase");
    countShareOfFrame(state);
}
BENCHMARK(BM_SpiderFightFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// `dead`: after the clone's death, with the terrain around the character exploding.
void cloneFrame(benchmark::State& state, bool dead) {
    Arena arena(3, 30, state.range(0) != 0);
    PlayedLevel& level = arena.level;
    auto* clone = level.world ? dynamic_cast<Boss_3_3*>(level.world->cloneBoss) : nullptr;
    if (!clone) {
        state.SkipWithError("the clone's arena did not start with its clone");
        return;
    }
    GameLayer& world = *level.world;
    if (dead) {
        placeCharacter(world, vorn::Vec2(760, 120));
        vorn::Director::get().step(2);
        auto star = Bullet::createBullet("throwing_star.png");
        star->setPosition(clone->position());
        world.objectBatch->addChild(star.get(), 255);
        world.stars.push_back(star);
        vorn::Director::get().step(1);
        if (!clone->dead()) {
            state.SkipWithError("the star did not kill the clone");
            return;
        }
    }
    for (auto _ : state) vorn::Director::get().drawFrame();
    if (world.damage > 0) state.SkipWithError("the beam reached the character");
    countShareOfFrame(state);
}

void BM_CloneSweepingFrame(benchmark::State& state) {
    cloneFrame(state, false);
}
BENCHMARK(BM_CloneSweepingFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CloneAftermathFrame(benchmark::State& state) {
    cloneFrame(state, true);
}
BENCHMARK(BM_CloneAftermathFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
