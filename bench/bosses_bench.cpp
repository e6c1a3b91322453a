// One whole frame of the director in each of world 1's boss fights, on its own arena, at its busiest.
// The machine: awake and turning its saw to the character, who crosses over it on the bridge every two
// seconds (off the clock) inside the gun's band, so that the gun turns and fires and its missiles fly,
// with two stars thrown into it each round. The serpent: two serpents under way (sixteen segments and
// the eight holes tested against their heads), the character on the cage's roof and stars striking the
// bodies. The character is invulnerable so that no hit ends the fight in a restart.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/bosses/Boss_1_1.h"
#include "game/bosses/Boss_1_2.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/objects/Bullet.h"

namespace {

constexpr int kRoundFrames = 120;
constexpr int kStarsPerRound = 6;
constexpr int kMachineStarsPerRound = 2;

void placeCharacter(GameLayer& world, vorn::Vec2 at) {
    world.character->setPosition(at);
    world.character->updateRect();
    world.velocity = {};
}

void throwStarAt(GameLayer& world, vorn::Vec2 at, float angle) {
    auto star = Bullet::createBullet("throwing_star.png");
    star->setPosition(at);
    star->angle = angle;
    world.objectBatch->addChild(star.get(), 255);
    world.stars.push_back(star);
}

void reportShareOfFrame(benchmark::State& state) {
    // The share of the 16.7 ms frame: seconds per frame x 60.
    state.counters["ofFrame"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MachineFightFrame(benchmark::State& state) {
    PlayedLevel level(1, 15);
    auto* machine = level.world ? dynamic_cast<Boss_1_1*>(level.world->boss) : nullptr;
    if (!machine) {
        state.SkipWithError("the machine's arena did not start with its machine");
        return;
    }
    GameLayer& world = *level.world;
    world.powers[Power::Invulnerability] = true;
    machine->setPosition(2000, machine->position().y);
    int frames = 0;
    size_t mostMissiles = 0;
    for (auto _ : state) {
        if (frames++ % kRoundFrames == 0) {
            state.PauseTiming();
            const bool right = (frames / kRoundFrames) % 2 == 0;
            placeCharacter(world, {right ? 2350.0f : 1700.0f, 336});
            // Stars that strike during a saw swap hurt: never the third one.
            machine->hitCount = 0;
            for (int i = 0; i < kMachineStarsPerRound; ++i)
                throwStarAt(world,
                            {machine->position().x + (right ? 400.0f : -400.0f), 140.0f + 5 * float(i)},
                            right ? 180.0f : 0.0f);
            state.ResumeTiming();
        }
        vorn::Director::get().drawFrame();
        mostMissiles = std::max(mostMissiles, machine->missiles.size());
    }
    if (machine->dead()) state.SkipWithError("the machine died; the frames were not of the fight");
    state.counters["missiles"] = double(mostMissiles);
    reportShareOfFrame(state);
}
BENCHMARK(BM_MachineFightFrame)->Unit(benchmark::kMicrosecond);

void BM_SerpentFightFrame(benchmark::State& state) {
    PlayedLevel level(1, 30);
    auto* serpent = level.world ? dynamic_cast<Boss_1_2*>(level.world->boss) : nullptr;
    if (!serpent) {
        state.SkipWithError("the serpent's arena did not start with its serpent");
        return;
    }
    GameLayer& world = *level.world;
    world.powers[Power::Invulnerability] = true;
    placeCharacter(world, {1348, 264});
    // Until the second serpent is out, off the clock.
    for (int i = 0; i < 60 * 10 && serpent->snakes.size() < 2; ++i) vorn::Director::get().drawFrame();
    int frames = 0, twoUnderWay = 0;
    for (auto _ : state) {
        if (frames++ % kRoundFrames == 0) {
            state.PauseTiming();
            for (const auto& head : serpent->snakes)
                for (int i = 0; i < kStarsPerRound / 2; ++i)
                    throwStarAt(world,
                                Boss_1_2::rectsOf(*head).body.origin + vorn::Vec2(100.0f * float(i), 48), 90);
            state.ResumeTiming();
        }
        vorn::Director::get().drawFrame();
        twoUnderWay += serpent->snakes.size() == 2;
    }
    state.counters["twoUnderWay"] = double(twoUnderWay) / double(frames);
    reportShareOfFrame(state);
}
BENCHMARK(BM_SerpentFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
