// One whole frame of the director in the fire lord's and the tunnels' arenas at their busiest. The fire
// lord fights, rising and sinking, spitting a fireball every 0.9 s across the plateau at an invulnerable
// character in its sight (its ray test and the fireball touches), with 20 stars flying through the
// arena past its strip. The tunnels all move at once and let their spinning enemies out, which climb
// and roll at the invulnerable character, among 20 stars. Off the clock, each round puts the fight
// back: the lord's lives, or a restart that sinks every tunnel again.

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/bosses/Boss_2_1.h"
#include "game/bosses/Boss_3_1.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/enemies/Enemy.h"
#include "game/objects/Bullet.h"

namespace {

constexpr int kStars = 20;
constexpr int kRoundFrames = 240;

// Stars flying left along a line that crosses no target.
void throwStars(GameLayer& world, vorn::Vec2 from) {
    for (int i = 0; i < kStars; ++i) {
        auto star = Bullet::createBullet("throwing_star.png");
        star->setPosition(from + vorn::Vec2(float(i) * 40, 0));
        star->angle = 180;
        world.objectBatch->addChild(star.get(), 255);
        world.stars.push_back(star);
    }
}

// The measured frames, with `round` run off the clock every kRoundFrames.
void play(benchmark::State& state, const std::function<void()>& round) {
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % kRoundFrames == 0) {
            state.PauseTiming();
            round();
            state.ResumeTiming();
        }
        vorn::Director::get().drawFrame();
    }
    // The share of the 16.7 ms frame: seconds per frame x 60.
    state.counters["ofFrame"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FireLordFight(benchmark::State& state) {
    PlayedLevel level(2, 15);
    auto* lord = level.world ? dynamic_cast<Boss_2_1*>(level.world->boss) : nullptr;
    if (!lord) {
        state.SkipWithError("the fire lord's arena did not start with its lord");
        return;
    }
    GameLayer& world = *level.world;
    world.powers[Power::Invulnerability] = true;
    for (const auto& node : world.enemies) {
        auto& enemy = static_cast<Enemy&>(*node);
        enemy.triggerFallingObject();
        enemy.hitPoints = 0;
        enemy.unscheduleAllCallbacks();
    }
    for (int i = 0; i < 4 * 60 && !lord->isVisible(); ++i) vorn::Director::get().drawFrame();
    world.character->setPosition(1190, 372);
    world.character->updateRect();
    auto star = Bullet::createBullet("throwing_star.png");
    star->setPosition(lord->position());
    world.objectBatch->addChild(star.get(), 255);
    world.stars.push_back(star);
    vorn::Director::get().drawFrame();
    if (!lord->isScheduled(&Boss_2_1::shootFireball)) {
        state.SkipWithError("the fight did not begin");
        return;
    }
    play(state, [&] {
        lord->lives = Boss_2_1::kLives;
        throwStars(world, {1500, 760});
    });
    state.counters["fireballs"] = double(lord->fireballs.size());
}
BENCHMARK(BM_FireLordFight)->Unit(benchmark::kMicrosecond);

void BM_TunnelsFight(benchmark::State& state) {
    PlayedLevel level(3, 15);
    if (!level.world || level.world->tunnels.size() != 3) {
        state.SkipWithError("the tunnels' arena did not start with its three tunnels");
        return;
    }
    GameLayer& world = *level.world;
    world.powers[Power::Invulnerability] = true;
    play(state, [&] {
        world.restartLevel();
        for (const auto& node : world.tunnels) {
            auto& tunnel = static_cast<Boss_3_1&>(*node);
            for (int i = 0; i < 200 && tunnel.numberOfRunningActions() == 0; ++i) tunnel.shootSaws(0);
        }
        throwStars(world, {2600, 700});
    });
    state.counters["enemies"] = double(world.enemies.size());
}
BENCHMARK(BM_TunnelsFight)->Unit(benchmark::kMicrosecond);

}  // namespace
