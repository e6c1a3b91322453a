#include "apps/desktop/GameApp.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/base/FileUtils.h"
#include "engine/demo/EngineDemo.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameScene.h"
#include "game/core/LevelOverview.h"
#include "game/hud/GameHud.h"
#include "game/hud/KeyBindings.h"
#include "game/level/MenuLoading.h"
#include "game/menus/PreIntro.h"
#include "game/util/Utilities.h"

namespace {
// Where --help's key table puts what each key does.
constexpr size_t kKeyColumn = 24;
}  // namespace

bool GameApp::parseArguments(std::vector<std::string>& args, std::string& error) {
    std::string level;
    std::string as;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--demo") {
            demo_ = true;
        } else if (arg == "--achievements") {
            listAchievements_ = true;
        } else if (arg == "--trace") {
            trace_ = true;
        } else if (arg == "--level" || arg == "--as" || arg == "--replay" || arg == "--record" ||
                   arg == "--overview") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            std::string& value = arg == "--level"    ? level
                                 : arg == "--as"     ? as
                                 : arg == "--replay" ? replayPath_
                                 : arg == "--record" ? recordPath_
                                                     : overviewPath_;
            value = args[++i];
        } else {
            rest.push_back(arg);
        }
    }
    startsInLevel_ = !level.empty();
    if (!startsInLevel_ && !as.empty()) {
        error = "--as goes with --level PATH";
        return false;
    }
    if (!startsInLevel_ && !overviewPath_.empty()) {
        error = "--overview goes with --level";
        return false;
    }
    if (startsInLevel_ && !LevelSelection::parse(level, as, selection_, error)) return false;
    args = std::move(rest);
    return true;
}

bool GameApp::checkAssetPack(const std::string& dataDir, std::string& error) const {
    if (demo_) return true;
    for (const char* sheet : Utilities::sharedSheets) {
        if (!vorn::FileUtils::get().exists(sheet)) {
            error = "no asset pack in " + dataDir + " (it has no " + sheet +
                    "); ./scripts/vorn builds the default pack, --data names another";
            return false;
        }
    }
    return true;
}

bool GameApp::openFiles(std::string& error) {
    if (!replayPath_.empty() && !replay_.loadScript(replayPath_, error)) return false;
    std::error_code ec;
    // Recording starts by emptying its file, which would wipe the input about to be replayed.
    if (!replayPath_.empty() && !recordPath_.empty() &&
        std::filesystem::equivalent(replayPath_, recordPath_, ec)) {
        error = "--record " + recordPath_ + " is the file given to --replay; recording would wipe it";
        return false;
    }
    if (!recordPath_.empty() && !replay_.startRecording(recordPath_, error)) return false;
    if (trace_) {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        replay_.setTraceOutput(stdout);
    }
    return true;
}

std::string GameApp::usage() {
    std::string text =
        "  --level W_L       start straight in world W level L of the asset pack, without the\n"
        "                    boot screens, menus and comics (a level that cannot be played ends\n"
        "                    the run)\n"
        "  --level PATH      start in the level file PATH, as the level its name says\n"
        "                    (\"2_14.vornlevel\") or else as world 0 level 1\n"
        "  --as W_L          with --level PATH: play the file as world W level L\n"
        "  --replay FILE     play the recorded input of FILE (see README: input scripts)\n"
        "  --record FILE     write the input played to FILE, in the same format\n"
        "  --overview FILE   with --level: write a PNG of the whole level (terrain, objects,\n"
        "                    start, exit, datapad) scaled to fit the window, and exit\n"
        "  --trace           print one JSON line of the character's state per frame\n"
        "  --demo            show the engine's demo scene instead of the game\n"
        "  --achievements    print the unlocked achievements and the best times, and exit\n"
        "keys:\n";
    for (const KeyBindings::Line& line : KeyBindings::lines()) {
        std::string keys = "  " + line.keys;
        keys.resize(std::max(keys.size() + 1, kKeyColumn), ' ');
        text += keys + line.what + "\n";
    }
    return text;
}

bool GameApp::didFinishLaunching() {
    if (demo_) {
        // The demo brings its own small atlas, strip and particle file, written beside the pack.
        std::error_code ec;
        demoDir_ =
            (std::filesystem::temp_directory_path(ec) / ("vorn-demo-" + std::to_string(getpid()))).string();
        if (!vorn::EngineDemo::writeAssets(demoDir_)) return false;
        delegate_ = std::make_unique<AppDelegate>(surface_, [] { return vorn::EngineDemo::createScene(); });
        return delegate_->applicationDidFinishLaunching();
    }
    Utilities::setGameService(&service_);
    // Here keys and a controller sit beside the screen: the touch controls may make way for them.
    GameHud::canHideControls = true;
    if (!startsInLevel_) {
        // From the menus, a level that cannot be played sends the player back to its world's grid.
        MenuLoading::setFailureHandler(nullptr);
        delegate_ = std::make_unique<AppDelegate>(surface_, [] { return PreIntro::scene(); });
        return delegate_->applicationDidFinishLaunching();
    }
    selection_.apply();
    MenuLoading::setShowsComic(false);
    // Straight into a level there is no menu to go back to: a level that cannot be played ends the run
    // with its reason.
    MenuLoading::setFailureHandler([this](const std::string&) {
        failed_ = true;
        vorn::Director::get().end();
    });
    delegate_ = std::make_unique<AppDelegate>(surface_, [] { return MenuLoading::scene(); });
    if (!delegate_->applicationDidFinishLaunching()) return false;
    // The boot screens apply the sound setting at every launch; a level started without them does, so
    // that a player who turned sound off hears none.
    vorn::Audio::get().setEffectsVolume(vorn::Store::shared().getBool(SavedKeys::settingsSound) ? 1.0f
                                                                                                : 0.0f);
    return true;
}

void GameApp::willDrawFrame() {
    replay_.beforeFrame();
    if (overviewPath_.empty() || overviewShown_) return;
    vorn::Director& director = vorn::Director::get();
    auto* scene = dynamic_cast<GameScene*>(director.runningScene());
    if (!scene || !scene->gameLayer) return;
    overviewShown_ = true;
    LevelOverview::show(*scene, std::to_string(selection_.world) + "_" + std::to_string(selection_.level));
    // Paused, the camera stays where the overview put the world, and nothing moves.
    director.pause();
}

void GameApp::didEnterBackground() {
    if (delegate_) delegate_->applicationDidEnterBackground();
}

void GameApp::willEnterForeground() {
    if (delegate_) delegate_->applicationWillEnterForeground();
}

void GameApp::willTerminate() {
    if (!demoDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(demoDir_, ec);
    }
    Utilities::setGameService(nullptr);
    vorn::Store::shared().flush();
}
