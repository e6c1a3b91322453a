// Frames with 20 stars in the air on the large fixture level (about 740 collision lines): whole frames
// of the director, drawn headless (the world's update, the control step, the star check against every
// line, the stars' own flight and the draw), and the star check alone. The stars are held in place
// (speed 0) around the character, so that every frame checks the same 20 and draws them on screen.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"

namespace {

constexpr int kStars = 20;

// 20 stars above and ahead of the character, on screen, touching no line.
bool putStars(GameLayer& world) {
    const vorn::Vec2 middle = world.character->getMiddlePosition();
    for (int i = 0; i < kStars; ++i) {
        auto star = Bullet::createBullet("throwing_star.png");
        star->setPosition(middle + vorn::Vec2(60.0f + 20 * float(i % 10), 150.0f + 40 * float(i / 10)));
        world.objectBatch->addChild(star.get(), world.character->zOrder());
        world.stars.push_back(star);
        star->speed = 0;
    }
    world.checkBullets(0);
    return world.stars.size() == kStars;
}

void BM_GameFrameWithTwentyStars(benchmark::State& state) {
    PlayedLevel level("fixture_large.vornlevel");
    if (!level.world || !putStars(*level.world)) {
        state.SkipWithError("the large level did not start, or its stars met terrain");
        return;
    }
    for (auto _ : state) vorn::Director::get().drawFrame();
    if (level.world->stars.size() != kStars) state.SkipWithError("stars were lost on the way");
    state.counters["stars"] = kStars;
}
BENCHMARK(BM_GameFrameWithTwentyStars)->Unit(benchmark::kMicrosecond);

void BM_StarCheckWithTwentyStars(benchmark::State& state) {
    PlayedLevel level("fixture_large.vornlevel");
    if (!level.world || !putStars(*level.world)) {
        state.SkipWithError("the large level did not start, or its stars met terrain");
        return;
    }
    for (auto _ : state) level.world->checkBullets(1.0f / 60);
    state.counters["segments"] =
        double(level.world->horizontalSegmentCount + level.world->verticalSegmentCount);
}
BENCHMARK(BM_StarCheckWithTwentyStars)->Unit(benchmark::kMicrosecond);

}  // namespace
