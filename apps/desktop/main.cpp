// vorn: the desktop runner. Plays the game in a resizable window with mouse, touch screen, keyboard and
// game controller, or headless for tests and tools.

#include <cstdio>
#include <memory>

#include "apps/desktop/GameApp.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    GameApp game;
    vorn::PlatformOptions options;
    options.dataDir = VORN_DEFAULT_ASSET_DIR;
    std::string error;
    if (!game.parseArguments(args, error) || !options.parse(args, error)) {
        std::fprintf(stderr, "vorn: %s\n%s%s", error.c_str(), vorn::PlatformOptions::usage(argv[0]).c_str(),
                     GameApp::usage().c_str());
        return 2;
    }
    if (!game.overviewPath().empty()) {
        options.headless = true;
        options.screenshot = game.overviewPath();
        options.frames = GameApp::kOverviewFrames;
    }
    if (options.help) {
        std::fputs(vorn::PlatformOptions::usage(argv[0]).c_str(), stdout);
        std::fputs(GameApp::usage().c_str(), stdout);
        return 0;
    }

    // From here on the command line is sound: a problem is reported in its one line, without the usage.
    vorn::FileUtils::get().setSearchPaths({options.dataDir});
    if (!game.checkAssetPack(options.dataDir, error) || !game.openFiles(error)) {
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
        return 1;
    }

    std::string savePath = options.savePath.empty() ? vorn::Store::defaultFilePath() : options.savePath;
    auto store = savePath.empty() ? std::make_unique<vorn::Store>() : std::make_unique<vorn::Store>(savePath);
    // One copy of the game owns a save; the store has said in its log line who does.
    if (store->heldElsewhere()) return 1;
    if (game.listsAchievements()) {
        std::fputs(LocalGameService::summary(*store).c_str(), stdout);
        return 0;
    }
    vorn::Store::setShared(store.get());

    int status = 1;
    {
        vorn::Platform platform(options);
        if (platform.start()) {
            game.setSurface(platform.renderer());
            status = platform.run(game);
            game.willTerminate();
        }
    }
    vorn::Store::setShared(nullptr);
    return game.exitCode() != 0 ? game.exitCode() : status;
}
