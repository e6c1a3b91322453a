// Blood on the headless backend, drawn: painting one stain into its canvas (the splat and up to a
// hundred erasers, over the blood fixture's ground), and a frame of the level with 100 stains on
// screen.

#include <benchmark/benchmark.h>

#include "bench/PlayedLevel.h"
#include "engine/base/Log.h"
#include "engine/render/HeadlessRenderer.h"

namespace {

// On the ground left of the pit, where about half of each canvas is terrain.
constexpr float kGroundX = 400, kGroundY = 130;

// The blood fixture drawn, under way (stains are recorded).
struct BloodyLevel {
    BloodyLevel() : level("fixture_blood.vornlevel", &renderer) {
        vorn::setLogEcho(false);
        if (level.world) level.world->levelTime = 1;
    }
    vorn::HeadlessRenderer renderer{960, 640};
    PlayedLevel level;
};

void BM_PaintOneStain(benchmark::State& state) {
    BloodyLevel bloody;
    GameLayer* world = bloody.level.world;
    if (!world) return state.SkipWithError("the blood fixture did not start");
    for (auto _ : state) {
        world->splashBloodAt(vorn::Vec2(kGroundX, kGroundY));
        state.PauseTiming();
        world->bloodSprites.back()->removeFromParent(true);
        world->bloodSprites.pop_back();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintOneStain)->Unit(benchmark::kMicrosecond);

// 100 stains 60 points apart (none crowds another) over the first screen, ground and air alike.
void BM_FrameWith100Stains(benchmark::State& state) {
    BloodyLevel bloody;
    GameLayer* world = bloody.level.world;
    if (!world) return state.SkipWithError("the blood fixture did not start");
    for (int i = 0; i < 100; ++i)
        world->splashBloodAt(vorn::Vec2(float(40 + 60 * (i % 15)), float(80 + 60 * (i / 15))));
    vorn::Director::get().step(30);  // grown to full size
    for (auto _ : state) vorn::Director::get().drawFrame();
    state.counters["stains"] = double(world->bloodSprites.size());
    state.counters["draw_calls"] = bloody.renderer.drawCalls();
}
BENCHMARK(BM_FrameWith100Stains)->Unit(benchmark::kMillisecond);

}  // namespace
