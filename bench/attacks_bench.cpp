// Frames with 20 stars in the air on the large fixture level (about 740 collision lines): whole frames
// of the director, drawn headless (the world's update, the control step, the star check against every
// line, the stars' own flight and the draw), and the star check alone; and a whole frame of the blood
// fixture drawn into pixels with 100 stains on screen and the same 20 stars. The stars are held in
// place (speed 0) around the character, so that every frame checks the same 20 and draws them on
// screen.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/HeadlessRenderer.h"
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

// The busiest blood a level keeps (the whole ring, 60 points apart so that none crowds another) with
// a volley of stars in the air, every frame updated and drawn.
void BM_DrawnFrameWith100StainsAndTwentyStars(benchmark::State& state) {
    vorn::setLogEcho(false);
    vorn::HeadlessRenderer renderer(960, 640);
    PlayedLevel level("fixture_blood.vornlevel", &renderer);
    if (!level.world) return state.SkipWithError("the blood fixture did not start");
    GameLayer& world = *level.world;
    world.levelTime = 1;  // under way, so that stains are recorded
    for (int i = 0; i < 100; ++i)
        world.splashBloodAt(vorn::Vec2(float(40 + 60 * (i % 15)), float(80 + 60 * (i / 15))));
    if (!putStars(world)) return state.SkipWithError("the stars met terrain");
    vorn::Director::get().step(30);  // stains grown to full size
    for (auto _ : state) vorn::Director::get().drawFrame();
    if (world.stars.size() != kStars) state.SkipWithError("stars were lost on the way");
    state.counters["stains"] = double(world.bloodSprites.size());
    state.counters["draw_calls"] = renderer.drawCalls();
}
BENCHMARK(BM_DrawnFrameWith100StainsAndTwentyStars)->Unit(benchmark::kMillisecond);

}  // namespace
