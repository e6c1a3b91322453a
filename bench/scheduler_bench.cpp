// One frame of the scheduler on a stage as busy as a large level: 1,000 nodes, each with a per-frame
// update, two interval callbacks and a running action. The allocation-free frame is checked by
// tests/engine/scheduler_alloc_test.cpp; this measures its cost, and that of tearing such a stage down.

#include <benchmark/benchmark.h>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/support/BusyStage.h"

namespace {

using namespace vorn;

void BM_SchedulerFrame(benchmark::State& state) {
    Director::reset();
    auto scene = Scene::create();
    Director::get().runWithScene(scene.get());
    auto nodes = testing::fillBusyStage(*scene, static_cast<int>(state.range(0)));
    Scheduler& scheduler = Director::get().scheduler();
    for (int i = 0; i < 10; ++i) scheduler.tick(1.0f / 60);
    for (auto _ : state) scheduler.tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    nodes.clear();
    scene = nullptr;
    Director::reset();
}
BENCHMARK(BM_SchedulerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Level end: every node leaves with its callbacks and actions.
void BM_TearDownBusyStage(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Director::reset();
        auto scene = Scene::create();
        Director::get().runWithScene(scene.get());
        testing::fillBusyStage(*scene, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        scene->removeAllChildren();
        state.PauseTiming();
        scene = nullptr;
        Director::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TearDownBusyStage)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
