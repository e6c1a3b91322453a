#pragma once
// The game as the desktop runner starts it: the game's own command-line flags, the launch through the
// application delegate with the chosen level as the first scene, saving on the way out, and the exit
// status when a level file cannot be played (until the menus exist to go back to).

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/app/AppDelegate.h"
#include "game/core/ReplaySession.h"
#include "game/level/LevelSelection.h"

namespace vorn {
class Renderer;
}

class GameApp : public vorn::Application {
  public:
    // Takes the game's flags out of `args` (leaving the runner's own): "--level W_L|PATH", "--as W_L",
    // "--replay FILE", "--record FILE", "--trace" and "--demo". Without --level the game starts at world 0
    // level 1. False with a message on bad flags.
    bool parseArguments(std::vector<std::string>& args, std::string& error);
    static const char* usage();

    // The runner's renderer (none in logic tests); set before launching.
    void setSurface(vorn::Renderer* surface) { surface_ = surface; }

    // The launch sequence; the loading screen of the chosen level is the first scene.
    bool didFinishLaunching() override;
    // Losing and regaining focus: the delegate's pause and resume steps (the store is saved on pause).
    void didEnterBackground() override;
    void willEnterForeground() override;
    // Recorded input in, live input recorded, the trace out.
    void willDrawFrame() override { replay_.beforeFrame(); }
    void didDrawFrame() override { replay_.afterFrame(); }
    void didDeliverInput(const vorn::InputScript::Event& event) override { replay_.record(event); }
    // Before the runner quits: saves the store.
    void willTerminate();

    // 0, or 1 once a level could not be played; the runner quits with it and prints failure().
    int exitCode() const { return failure_.empty() ? 0 : 1; }
    const std::string& failure() const { return failure_; }

  private:
    LevelSelection selection_;
    bool demo_ = false;
    std::string demoDir_;
    vorn::Renderer* surface_ = nullptr;
    std::unique_ptr<AppDelegate> delegate_;
    ReplaySession replay_;
    std::string replayPath_;
    std::string recordPath_;
    bool trace_ = false;
    std::string failure_;
};
