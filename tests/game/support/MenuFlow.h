#pragma once
// The game launched headless as a player meets it, on a scenario's store and asset pack: the boot
// screens, the main menu and its windows, driven by recorded touches and keys in design coordinates
// (input scripts whose frames count from now), with what each step leaves in the store checked by the
// tests.

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "game/support/GameScenario.h"

class AppDelegate;
class MainMenu;

class MenuFlow {
  public:
    explicit MenuFlow(GameScenario& game);
    ~MenuFlow();

    // The launch sequence with the first boot screen as its first scene.
    void launch();
    // Another launch on the same save, as the next start of the game would be.
    void relaunch();
    // Frames until the main menu is on stage and no fade is running; false (with a test failure)
    // after `limit` frames.
    bool untilMainMenu(int limit = 400);
    // Frames until a level's game scene runs; false (with a test failure) after `limit` frames.
    bool untilLevel(int limit = 30);

    // Plays an input script whose frame numbers count from the next frame (1 is the next frame),
    // stepping until its last event and `framesAfter` more.
    void play(const std::string& script, int framesAfter = 1);
    // The recorded run of a file of tests/replays, counted from the level's first frame.
    void playLevelReplay(const std::string& name, int framesAfter = 60);
    // A finger down and up at `design` (design coordinates) over two frames, then a frame.
    void tap(vorn::Vec2 design);
    // A key pressed and released (a desktop virtual-key code).
    void press(int key);
    // The back key of the platform.
    void back();

    // The main menu on stage, or none.
    static MainMenu* menu();
    // The effects played since the last call (their file names, in order).
    static std::vector<std::string> takeEffects();

  private:
    GameScenario& game_;
    std::unique_ptr<AppDelegate> delegate_;
    unsigned long levelStartFrame_ = 0;
    int nextTouch_ = 1;
};
