// vorn: the desktop runner. Plays in a resizable window with mouse, touch screen, keyboard and game
// controller, or headless for tests and tools. Until the game's own scenes are wired in, the first
// scene is the engine demo.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "apps/desktop/DesktopApplication.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/demo/EngineDemo.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    vorn::PlatformOptions options;
    options.dataDir = VORN_DEFAULT_ASSET_DIR;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "vorn: %s\n%s", error.c_str(), vorn::PlatformOptions::usage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(vorn::PlatformOptions::usage(argv[0]).c_str(), stdout);
        return 0;
    }

    std::error_code ec;
    if (!fs::is_directory(options.dataDir, ec)) {
        vorn::log("vorn: no asset pack at %s; images, sounds and levels will be missing",
                  options.dataDir.c_str());
    }
    vorn::FileUtils::get().setSearchPaths({options.dataDir});

    std::string savePath = options.savePath.empty() ? vorn::Store::defaultFilePath() : options.savePath;
    auto store = savePath.empty() ? std::make_unique<vorn::Store>() : std::make_unique<vorn::Store>(savePath);
    vorn::Store::setShared(store.get());

    int status = 1;
    fs::path demoAssets = fs::temp_directory_path(ec) / ("vorn-demo-" + std::to_string(getpid()));
    {
        vorn::Platform platform(options);
        if (platform.start()) {
            vorn::EngineDemo::writeAssets(demoAssets.string());
            DesktopApplication app(platform.renderer(), [] { return vorn::EngineDemo::createScene(); });
            status = platform.run(app);
        }
    }
    store->flush();
    vorn::Store::setShared(nullptr);
    fs::remove_all(demoAssets, ec);
    return status;
}
