#pragma once
// A headless game for scenario tests: a fresh director without a renderer, the
// default asset pack, the launch's shared art and animations, and a saved-state
// store in a temporary file. Levels start through the real loading screen.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Store.h"

class GameLayer;
class GameScene;

class GameScenario {
  public:
    GameScenario();
    ~GameScenario();
    GameScenario(const GameScenario&) = delete;
    GameScenario& operator=(const GameScenario&) = delete;

    // A fixture level of the build ("fixture_flat.vornlevel").
    static std::string fixture(const std::string& name);
    // A level of the asset pack ("1_15.vornlevel").
    static std::string packLevel(const std::string& name);
    // Writes `text` as a file of the temporary folder and gives its path.
    std::string writeFile(const std::string& name, const std::string& text);

    // Plays the level file at `path` as world `world` level `level` through the
    // loading screen; null (with a test failure) if no game scene was running
    // after a few frames.
    GameScene* startLevel(const std::string& path, int world = 0, int level = 1);
    // Frames of 1/60 s.
    void step(int frames);
    // Frames until `seconds` of game time have passed.
    void stepSeconds(float seconds);

    // A later launch on the same save: a fresh director (its frame count from 0 again), the random
    // generator at its start and the shared art loaded anew; the store stays as it is.
    void relaunch();

    GameScene* scene() const;
    GameLayer* world() const;
    vorn::Store& store() { return *store_; }
    // Closes and reopens the store file (what a later launch would read).
    void reopenStore();
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<vorn::Store> store_;
};
