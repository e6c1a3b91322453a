// The committed run through world 0 level 1 replayed as `vorn --headless --replay` replays it: the
// platform's headless loop from the launch to the last recorded frame and a second beyond. Without
// drawing (the runner's headless default) it must run at least 20 times faster than the game's own
// 60 frames a second; "x_real_time" is that factor. Drawn into memory (--draw) for comparison.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "game/app/AppDelegate.h"
#include "game/core/ReplaySession.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"

namespace {

const std::string kReplay = std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/0_1.txt";

// What the runner's application does around the frames of a replay.
class ReplayApp : public vorn::Application {
  public:
    ReplayApp(vorn::Renderer* surface, ReplaySession& session)
        : delegate_(surface, [] { return MenuLoading::scene(); }), session_(session) {}
    bool didFinishLaunching() override { return delegate_.applicationDidFinishLaunching(); }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
    void willDrawFrame() override { session_.beforeFrame(); }
    void didDrawFrame() override { session_.afterFrame(); }

  private:
    AppDelegate delegate_;
    ReplaySession& session_;
};

void BM_ReplayWorld0Level1Headless(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    vorn::setLogEcho(false);
    vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    MenuLevel::level = 0;
    MenuSubLevel::sublevel = 1;
    ReplaySession script;
    std::string error;
    if (!script.loadScript(kReplay, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int frames = int(script.script().lastFrame()) + 60;
    bool reachedExit = true;
    for (auto _ : state) {
        vorn::Director::reset();
        vorn::Store store;  // in memory: the replay is measured, not the disk
        vorn::Store::setShared(&store);
        ReplaySession session;
        session.setScript(script.script());
        vorn::PlatformOptions options;
        options.headless = true;
        options.draw = draw;
        options.frames = frames;
        {
            vorn::Platform platform(options);
            if (!platform.start()) {
                state.SkipWithError("the headless platform did not start");
                break;
            }
            ReplayApp app(platform.renderer(), session);
            platform.run(app);
        }
        reachedExit &= session.exitReached();
        vorn::Director::reset();
        vorn::Store::setShared(nullptr);
    }
    vorn::setLogEcho(true);
    if (!reachedExit) state.SkipWithError("the replay no longer reaches the exit");
    state.counters["frames"] = frames;
    state.counters["x_real_time"] =
        benchmark::Counter(frames / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReplayWorld0Level1Headless)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace
