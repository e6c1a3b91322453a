// What the player waits for, with real textures on the headless backend: the launch up to the first
// frame drawn, and entering the large fixture level (about 2,000 pieces) through the loading screen up
// to its first frame, the first time after launch (its backgrounds still to decode) and again after
// another level showed the same backgrounds (as from the menus).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "game/app/AppDelegate.h"
#include "game/core/GameScene.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"

namespace {

const std::string kLargeLevel = std::string(VORN_TEST_FIXTURE_DIR) + "/fixture_large.vornlevel";

// The runner's launch on a headless surface: the delegate's launch sequence and its first scene.
struct HeadlessLaunch {
    HeadlessLaunch() : renderer(960, 640) {
        vorn::Director::reset();
        vorn::Director::get().setWindowSize(vorn::Size(960, 640));
        vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
        vorn::Store::setShared(&store);
        MenuLevel::level = 1;
        MenuSubLevel::sublevel = 2;
        MenuLoading::setLevelPath(kLargeLevel);
    }
    ~HeadlessLaunch() {
        vorn::Director::reset();
        MenuLoading::setLevelPath("");
        vorn::Store::setShared(nullptr);
    }
    void launch(AppDelegate::SceneFactory firstScene) {
        AppDelegate delegate(&renderer, std::move(firstScene));
        delegate.applicationDidFinishLaunching();
    }
    // Frames until a game scene has drawn its first one; false if none came.
    bool drawUntilTheLevel() {
        for (int frame = 0; frame < 10; ++frame) {
            vorn::Director::get().drawFrame();
            if (dynamic_cast<GameScene*>(vorn::Director::get().runningScene())) return true;
        }
        return false;
    }
    // The level is left for another scene, as for the menus.
    static void leaveLevel() {
        vorn::Director::get().replaceScene(vorn::Scene::create().get());
        vorn::Director::get().step(2);
    }

    vorn::Store store;  // in memory: the benchmarks measure loading, not the disk
    vorn::HeadlessRenderer renderer;
};

void BM_StartUpToFirstFrame(benchmark::State& state) {
    vorn::setLogEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        {
            HeadlessLaunch launch;
            state.ResumeTiming();
            // As the runner starts a level: its loading screen is the first scene.
            launch.launch([] { return MenuLoading::scene(); });
            vorn::Director::get().drawFrame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// range(0) 0: the first entry after launch; 1: entering again after another level with the same
// backgrounds.
void BM_LevelEntryWithTextures(benchmark::State& state) {
    vorn::setLogEcho(false);
    const bool again = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto launch = std::make_unique<HeadlessLaunch>();
        launch->launch([] { return vorn::Scene::create(); });
        vorn::Director::get().drawFrame();
        bool started = true;
        if (again) {
            vorn::Director::get().replaceScene(MenuLoading::scene().get());
            started = launch->drawUntilTheLevel();
            HeadlessLaunch::leaveLevel();
        }
        vorn::Director::get().replaceScene(MenuLoading::scene().get());
        state.ResumeTiming();
        started = launch->drawUntilTheLevel() && started;
        state.PauseTiming();
        launch.reset();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the large fixture level did not start");
            return;
        }
    }
}
BENCHMARK(BM_LevelEntryWithTextures)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
