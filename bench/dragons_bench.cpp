// One whole frame of each dragon fight at its busiest, on its own arena (world 0 level 5, world 2
// level 30): the dragon in its last phase, firing at its fastest pace from home with its fires in
// flight across the arena, the character standing in their way (invulnerable, so the fight goes on)
// and a dozen stars flying past under the dragon, with the world layer's update, the star check and
// the control step as in play, against the 16.7 ms of a frame.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/bosses/Dragon.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/objects/Bullet.h"

namespace {

constexpr int kStarsInFlight = 12;

// Stars thrown from the character along the floor, under the dragon's reach, until a dozen fly.
void keepStarsFlying(GameLayer& world) {
    const vorn::Vec2 from = world.character->position() + vorn::Vec2(0, -40);
    while (int(world.stars.size()) < kStarsInFlight) {
        auto star = Bullet::createBullet("throwing_star.png");
        star->setPosition(from + vorn::Vec2(float(world.stars.size()) * 30, 0));
        world.objectBatch->addChild(star.get(), world.character->zOrder());
        world.stars.push_back(star);
    }
}

// Hits the dragon until it is one phase from death, then lets it sink home.
bool bringToLastPhase(GameLayer& world, Dragon& dragon) {
    for (int i = 0; i < 100 && dragon.phase < dragon.art().deathPhase - 1; ++i) {
        dragon.setPosition(dragon.position().x, float(dragon.homeY));
        auto star = Bullet::createBullet("throwing_star.png");
        star->setPosition(dragon.position());
        world.objectBatch->addChild(star.get());
        world.stars.push_back(star);
        vorn::Director::get().drawFrame();
    }
    vorn::Director::get().step(240);
    return dragon.phase == dragon.art().deathPhase - 1 && dragon.isVisible();
}

void dragonFight(benchmark::State& state, int worldNumber, int levelNumber, vorn::Vec2 stand) {
    PlayedLevel level(worldNumber, levelNumber);
    GameLayer* world = level.world;
    auto* dragon = world ? dynamic_cast<Dragon*>(world->boss) : nullptr;
    if (!dragon) return state.SkipWithError("the arena did not start with its dragon");
    world->powers[Power::Invulnerability] = true;
    world->teleportCharacterTo(stand);
    if (!bringToLastPhase(*world, *dragon))
        return state.SkipWithError("the dragon did not reach its last phase");
    size_t fires = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world->teleportCharacterTo(stand);
        keepStarsFlying(*world);
        state.ResumeTiming();
        vorn::Director::get().drawFrame();
        fires += dragon->fireList().size();
        ++frames;
    }
    if (!dragon->isVisible() || world->levelFinished) state.SkipWithError("the fight ended under way");
    state.counters["fires"] = frames ? double(fires) / double(frames) : 0;
    // The share of the 16.7 ms frame: seconds per frame x 60.
    state.counters["ofFrame"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DragonFightWorld0(benchmark::State& state) {
    dragonFight(state, 0, 5, {2900, 192});
}
BENCHMARK(BM_DragonFightWorld0)->Unit(benchmark::kMicrosecond);

void BM_DragonFightWorld2(benchmark::State& state) {
    dragonFight(state, 2, 30, {1000, 189});
}
BENCHMARK(BM_DragonFightWorld2)->Unit(benchmark::kMicrosecond);

}  // namespace
