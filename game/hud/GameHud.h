#pragma once
// The layer over the world: on-screen controls, key input, level titles, tutorial dialogs and the pause
// menu. It registers for touches after the world layer at the same priority, so it sees them first.

#include "engine/scene/Layer.h"

namespace vorn {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace vorn

class GameHud : public vorn::Layer {
  public:
    static vorn::RefPtr<GameHud> create();
    static GameHud* getLayer() { return layer; }

    bool init();
    void onEnter() override;
    void onExit() override;

    // Shows tutorial text n when it has one and it is not remembered as shown; -1 shows nothing.
    void triggerDialog(int n);

    vorn::Sprite* leftArrow = nullptr;
    vorn::Sprite* rightArrow = nullptr;
    vorn::MenuItem* starButton = nullptr;
    vorn::MenuItem* jumpButton = nullptr;
    vorn::MenuItem* pauseButton = nullptr;
    vorn::Layer* pauseLayer = nullptr;
    vorn::Menu* statusBar = nullptr;
    vorn::Label* worldTitleLabel = nullptr;
    vorn::Label* levelTitleLabel = nullptr;
    bool labelsFaded = false;
    bool jumpReleased = false;
    int airJumpCount = 0;
    bool jumpBlocked = false;
    bool jumpPressed = false;
    float controlScale = 1.0f;

    static GameHud* layer;
};
