// The menus' costs: a launch on a fresh save (the first-run defaults written in memory) through the
// boot screens to the main menu's first frame, as the runner's headless loop runs it, without drawing
// and drawn; and building a world's level grid (30 buttons with their numbers, read from the store)
// on a main menu that is on stage.

#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TransitionFade.h"
#include "engine/store/Store.h"
#include "game/app/AppDelegate.h"
#include "game/app/SavedKeys.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PreIntro.h"
#include "game/util/Utilities.h"

namespace {

// The launch as the runner makes it; the run ends on the frame in which the main menu first shows.
class LaunchApp : public vorn::Application {
  public:
    explicit LaunchApp(vorn::Renderer* surface) : delegate_(surface, [] { return PreIntro::scene(); }) {}
    bool didFinishLaunching() override { return delegate_.applicationDidFinishLaunching(); }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
    void didDrawFrame() override {
        if (MainMenu::layer && MainMenu::layer->isRunning()) {
            reached = true;
            vorn::Director::get().end();
        }
    }
    bool reached = false;

  private:
    AppDelegate delegate_;
};

void BM_LaunchToMainMenuFirstFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    vorn::setLogEcho(false);
    vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    bool reached = true;
    for (auto _ : state) {
        vorn::Director::reset();
        vorn::Store store;  // a fresh save in memory: the first run's defaults are part of the launch
        vorn::Store::setShared(&store);
        vorn::PlatformOptions options;
        options.headless = true;
        options.draw = draw;
        options.frames = 1000;
        {
            vorn::Platform platform(options);
            if (!platform.start()) {
                state.SkipWithError("the headless platform did not start");
                break;
            }
            LaunchApp app(platform.renderer());
            platform.run(app);
            reached &= app.reached;
        }
        vorn::Director::reset();
        vorn::Store::setShared(nullptr);
    }
    vorn::setLogEcho(true);
    if (!reached) state.SkipWithError("the launch never reached the main menu");
}
BENCHMARK(BM_LaunchToMainMenuFirstFrame)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

void BM_LevelGridBuild(benchmark::State& state) {
    vorn::setLogEcho(false);
    vorn::Director::reset();
    vorn::Director::get().setWindowSize(vorn::Size(960, 640));
    vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    vorn::Store store;
    vorn::Store::setShared(&store);
    Utilities::initUtilities();
    AppDelegate::writeFirstRunDefaults(store);
    // Half the world open, every third pad collected: each kind of button is built.
    for (int l = 1; l <= 15; ++l) {
        store.setBool(SavedKeys::unlockedLevel(1, l), true);
        store.setBool(SavedKeys::datapadLevel(1, l), l % 3 == 0);
    }
    vorn::Audio::get().setEffectsVolume(0);
    vorn::Director::get().runWithScene(MainMenu::scene().get());
    vorn::Director::get().step(1);
    MainMenu* menu = MainMenu::layer;
    auto world = vorn::Node::create();
    world->setTag(1);
    for (auto _ : state) {
        // Each opening first removes the grid before it, as a tap on a world button would.
        menu->btnGameLevel(world.get());
        benchmark::DoNotOptimize(menu->levelGridWindow);
    }
    vorn::Director::reset();
    vorn::Store::setShared(nullptr);
    vorn::setLogEcho(true);
}
BENCHMARK(BM_LevelGridBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
