// Loading the large fixture level (about 2,000 pieces): reading and checking the file, and the whole
// load up to a running game scene (backgrounds, character, tiles, segments, stains).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/store/Store.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/level/LevelFile.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

namespace {

// Times two nested stages of loading one level file. The first benchmark stops once the file is a
// checked value tree; the second repeats that read on the clock and goes on to build the scene, so
// the difference between their times is roughly the cost of building. Both hold a Launch for their
// whole run, outside the timed loop, because the director, the search paths and the shared store
// are global state that has to be in place first and undone afterwards.
const std::string kLargeLevel = std::string(VORN_TEST_FIXTURE_DIR) + "/fixture_large.vornlevel";

struct Launch {
    Launch() {
        vorn::Director::reset();
        vorn::Director::get().setWindowSize(vorn::Size(960, 640));
        vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
        vorn::Store::setShared(&store);
        Utilities::initUtilities();
        MenuLevel::level = 1;
        MenuSubLevel::sublevel = 2;
    }
    // The director is reset while the store still exists: members are destroyed only after this
    // body, and by then the shared pointer no longer refers to the store.
    ~Launch() {
        vorn::Director::reset();
        vorn::Store::setShared(nullptr);
    }
    vorn::Store store;  // in memory: the benchmark measures loading, not the disk
};

void BM_ReadAndCheckLargeLevel(benchmark::State& state) {
    Launch launch;
    size_t pieces = 0;
    for (auto _ : state) {
        vorn::RefPtr<vorn::Value> level = LevelFile::loadFromPath(kLargeLevel);
        // A null result ends the run with an error; returning still destroys the Launch, which
        // clears the global state.
        if (!level) {
            state.SkipWithError("the large fixture level did not load");
            return;
        }
        pieces = level->get("pieces").size();
        benchmark::DoNotOptimize(level.get());
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BM_ReadAndCheckLargeLevel)->Unit(benchmark::kMillisecond);

void BM_LoadLargeLevelIntoGameScene(benchmark::State& state) {
    Launch launch;
    for (auto _ : state) {
        vorn::RefPtr<vorn::Value> level = LevelFile::loadFromPath(kLargeLevel);
        if (!level) {
            state.SkipWithError("the large fixture level did not load");
            return;
        }
        auto scene = GameScene::createWithDictionary(level.get());
        // The scene enters, and the level is built, at the next frame.
        vorn::Director::get().replaceScene(scene.get());
        vorn::Director::get().step(1);
        benchmark::DoNotOptimize(GameLayer::physicHoritontal.data());
        // Leaving the level is off the clock, so it does not count as loading, and the next round
        // again enters from an empty scene.
        state.PauseTiming();
        vorn::Director::get().replaceScene(vorn::Scene::create().get());
        vorn::Director::get().step(1);
        state.ResumeTiming();
    }
    state.counters["horizontal"] = double(GameLayer::physicHoritontal.size());
    state.counters["vertical"] = double(GameLayer::physicVertical.size());
}
BENCHMARK(BM_LoadLargeLevelIntoGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
