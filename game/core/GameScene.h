#pragma once
// One level being played: the world layer with the HUD above it, built from a parsed level file when
// the scene enters the stage. A death restarts the level in place; the file is read only once.

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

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

    vorn::RefPtr<vorn::Value> levelData;
    GameLayer* gameLayer = nullptr;
    GameHud* hud = nullptr;
    bool levelOver = false;

  private:
    void startMusic();
};
