#pragma once
// One level being played: the world layer with the HUD above it, built from a parsed level file when
// the scene enters the stage. A death restarts the level in place; the file is read only once.

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

namespace vorn {
class Layer;
class Node;
}  // namespace vorn

class GameHud;
class GameLayer;

class GameScene : public vorn::Scene {
  public:
    static constexpr float kResetDelay = 1.5f;

    static vorn::RefPtr<GameScene> create();
    // Keeps `levelData` until the level is built from it.
    static vorn::RefPtr<GameScene> createWithDictionary(vorn::Value* levelData);

    void onEnter() override;
    // Both layers are fitted to the new window as at launch.
    void onWindowResized(vorn::Size previous) override;

    // Builds terrain, segments, objects and the stored stains from `levelData`, then drops it.
    void parseLevel();
    // The character has been killed: saves the stains and, the first time, resets the level 1.5 s later.
    void restartLevel();
    void resetLevel(float dt);
    // A white flash over the HUD.
    void flashScreen();
    // Writes the level's stain ring to the saved-state store.
    void saveBloodInfo();

    // The exit has been crossed: the datapad when it was carried there, this level's unlock and the
    // next one's, flushed. The progress never depends on what is pressed on the results screen.
    void storeCompletion();
    // Stops play, freezing the world where it stands, stores the best time and shows the animated
    // results with their three buttons; reports the level's achievements.
    void endLevel();
    // The results buttons' handler: menu (tag 1), replay (tag 2) or next (tag 3); the story points
    // lead on to their story whatever was pressed.
    void closeMenu(vorn::Node* sender);

    // The results buttons' tags.
    static constexpr int kMenuButton = 1;
    static constexpr int kReplayButton = 2;
    static constexpr int kNextButton = 3;

    // The results layer once the level is finished, else none.
    vorn::Layer* resultsLayer = nullptr;

    vorn::RefPtr<vorn::Value> levelData;
    GameLayer* gameLayer = nullptr;
    GameHud* hud = nullptr;
    bool levelOver = false;

  private:
    void startMusic();

    // A results button has been pressed: the others do nothing more.
    bool resultsClosed_ = false;
};
