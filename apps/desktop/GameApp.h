#pragma once
// The game as the desktop runner starts it: the game's own command-line flags, the launch through the
// application delegate at the boot screens (or straight into a level), saving on the way out, and the
// exit status when a level given on the command line cannot be played.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/app/AppDelegate.h"
#include "game/app/LocalGameService.h"
#include "game/core/ReplaySession.h"
#include "game/level/LevelSelection.h"

namespace vorn {
class Renderer;
}

class GameApp : public vorn::Application {
  public:
    // Takes the game's flags out of `args` (leaving the runner's own): "--level W_L|PATH", "--as W_L",
    // "--replay FILE", "--record FILE", "--overview FILE", "--trace", "--demo" and "--achievements". Without
    // --level the game starts at its boot screens. False with a message on bad flags.
    bool parseArguments(std::vector<std::string>& args, std::string& error);
    // The game's flags and keys, for --help.
    static std::string usage();
    // False with a message when `dataDir` (already the file lookup's folder) lacks the pack the launch
    // loads; the engine's demo brings its own.
    bool checkAssetPack(const std::string& dataDir, std::string& error) const;
    // Opens the files the flags name: the input to replay and the recording; false with a message. The
    // trace goes out a line at a time, so that whoever reads it sees each frame as it is played.
    bool openFiles(std::string& error);

    // --overview FILE: the PNG of the whole level given to --level, drawn headless once it is built;
    // empty without the flag. The runner takes it as its screenshot.
    const std::string& overviewPath() const { return overviewPath_; }
    // The frames an overview run draws: the loading screen, the level's first frame, the overview.
    static constexpr int kOverviewFrames = 3;

    // --achievements: print what the save holds instead of playing.
    bool listsAchievements() const { return listAchievements_; }

    // The runner's renderer (none in logic tests); set before launching.
    void setSurface(vorn::Renderer* surface) { surface_ = surface; }

    // The launch sequence; the first scene is the first boot screen, or the loading screen of the level
    // given on the command line.
    bool didFinishLaunching() override;
    // Losing and regaining focus: the delegate's pause and resume steps (the store is saved on pause).
    void didEnterBackground() override;
    void willEnterForeground() override;
    // Recorded input in, live input recorded, the trace out.
    void willDrawFrame() override;
    void didDrawFrame() override { replay_.afterFrame(); }
    void didDeliverInput(const vorn::InputScript::Event& event) override { replay_.record(event); }
    // Before the runner quits: saves the store.
    void willTerminate();

    // 0, or 1 once a level could not be played (its reason is in the log already); the runner quits
    // with it.
    int exitCode() const { return failed_ ? 1 : 0; }

  private:
    LevelSelection selection_;
    bool startsInLevel_ = false;
    bool demo_ = false;
    bool listAchievements_ = false;
    // Achievements and best times go into the save.
    LocalGameService service_;
    std::string demoDir_;
    vorn::Renderer* surface_ = nullptr;
    std::unique_ptr<AppDelegate> delegate_;
    ReplaySession replay_;
    std::string replayPath_;
    std::string recordPath_;
    std::string overviewPath_;
    bool overviewShown_ = false;
    bool trace_ = false;
    bool failed_ = false;
};
