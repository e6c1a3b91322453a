#pragma once
// The results screen's layer. Its buttons take taps; the keys lead on as a phone's back button and a
// keyboard's Enter would: the back key as the menu button, Enter as the next button. Escape, the pause
// key of play, does nothing here.

#include "engine/scene/Layer.h"

namespace vorn {
class MenuItem;
}

class GameScene;

class ResultsLayer : public vorn::Layer {
  public:
    // For the results of `scene`, which outlives its layers.
    static vorn::RefPtr<ResultsLayer> create(GameScene* scene);

    bool onBackKey() override;
    bool onKeyDown(int key) override;

    // What Enter presses.
    vorn::MenuItem* nextButton = nullptr;

  private:
    GameScene* scene_ = nullptr;
};
