#pragma once
// The layer over the world: on-screen controls, key input, level titles, tutorial dialogs and the pause
// menu. It registers for touches after the world layer at the same priority, so it sees them first.

#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Layer.h"

namespace vorn {
class Label;
class Menu;
class MenuItem;
class Node;
class Sprite;
}  // namespace vorn

class GameLayer;

class GameHud : public vorn::Layer {
  public:
    static vorn::RefPtr<GameHud> create();
    static GameHud* getLayer() { return layer; }

    bool init();
    void onEnter() override;
    void onExit() override;
    // The controls move with the window's corners and grow or shrink with its shape.
    void onWindowResized(vorn::Size previous) override;

    // Shows tutorial text n when it has one and it is not remembered as shown; -1 shows nothing.
    void triggerDialog(int n);

    // The control step: held arrows, keys and buttons become the world layer's speed and jumps.
    void update(float dt) override;
    // The arrow zone in the lower-left corner steers while a finger rests in it.
    bool onTouchBegan(const vorn::Touch& touch) override;
    void onTouchMoved(const vorn::Touch& touch) override;
    void onTouchEnded(const vorn::Touch& touch) override;
    // Desktop virtual-key codes, as KeyBindings binds them: the run and jump keys.
    bool onKeyDown(int key) override;
    bool onKeyUp(int key) override;
    void removeBlockJump(float dt);
    // The jump and star buttons act through their held state; their tap does nothing.
    void jumpTapped(vorn::Node* sender);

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
    // A jump key is down: it holds the jump control as the jump button does.
    bool jumpKeyHeld = false;

    static GameHud* layer;

  private:
    void buildControls();
    void layoutControls();
    // Left (x below the split) or right, for a touch in the arrow zone.
    void steer(const vorn::Touch& touch);
    GameLayer* world() const;

    // The arrows' frames, looked up once so that the control step allocates nothing.
    vorn::RefPtr<vorn::SpriteFrame> arrowFrames_[4];
};
