#pragma once
// The layer over the world: on-screen controls, key input, level titles, tutorial dialogs and the pause
// menu. It registers for touches after the world layer at the same priority, so it sees them first.

#include <string>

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
    // Any text in the bar that slides in from the top edge, replacing the one shown; none with tips off.
    void showDialog(const std::string& text);
    // The bar's tap: it goes at once.
    void closeStatusBar(vorn::Node* sender);
    // The first touch (or key) of the level starts the titles' fade; later ones do nothing.
    void fadeOutLevelLabels();
    // The pause toggle of the pause button, the resume button, Escape and the back key.
    void pause(vorn::Node* sender);
    // Leaves the level for the main menu, recording nothing.
    void exit(vorn::Node* sender);
    // The pause menu is up: the game stands still.
    bool isPaused() const;
    bool onBackKey() override;

    // The desktop runner sets it: the device has keys and a mouse beside the screen, so the on-screen
    // controls may hide while keys are in use (the "settings_hide_controls" setting). A phone never
    // sets it and keeps them shown.
    static bool canHideControls;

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
    // Keys are in use and the setting asks for the touch controls to be out of the way; the next
    // touch or mouse press brings them back.
    bool controlsHidden = false;

    static GameHud* layer;

  private:
    void buildTitles();
    void buildPauseLayer();
    // Titles, the dialog bar and the pause layer placed for the window as it is now.
    void layoutOverlays();
    // The dialog bar at its resting place under the screen's top edge (after a resize).
    void settleStatusBar();
    // Shows or hides the controls for the pause menu and for key play.
    void refreshControls();
    // Keys under the pause menu: up and down focus resume or exit (shown pressed), Enter taps the
    // focused one, resume when none is.
    void pauseMenuKey(int key);
    // Keys are being used (hides the touch controls where the setting asks) or a touch or mouse press
    // came (brings them back).
    void keysUsed();
    void touchUsed();
    void buildControls();
    void layoutControls();
    // Left (x below the split) or right, for a touch in the arrow zone.
    void steer(const vorn::Touch& touch);
    GameLayer* world() const;

    // Sees every press before the menus do, so that a press on a hidden button shows it at once.
    vorn::RefPtr<vorn::Layer> pressWatcher_;
    // The level is being left: the pause and exit buttons do nothing more.
    bool leaving_ = false;
    vorn::MenuItem* resumeButton_ = nullptr;
    vorn::MenuItem* exitButton_ = nullptr;
    // The pause menu's button the keys have focused, if any.
    vorn::MenuItem* pauseFocus_ = nullptr;

    // The arrows' frames, looked up once so that the control step allocates nothing.
    vorn::RefPtr<vorn::SpriteFrame> arrowFrames_[4];
};
