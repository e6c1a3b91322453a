#pragma once
// The hub screen between levels: two scrolling backdrops, the logo, the play, powers and settings
// buttons, and the windows it hosts over a dim layer (the world selection, a world's level grid, the
// settings, the powers and their explanation). The back key (and Escape) closes the open window, or
// ends the application when none is open; the arrows and Enter choose and tap buttons from the keyboard.

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace vorn {
class Menu;
class MenuItem;
}  // namespace vorn

class MainMenu : public vorn::Layer {
  public:
    // A scene whose only child is a new main menu fitted to the design area. A caller that wants an
    // entry request sets it on `from(scene)` before the scene is shown.
    static vorn::RefPtr<vorn::Scene> scene();
    static vorn::RefPtr<MainMenu> create();
    // The main menu of a scene made by scene(); none for any other scene.
    static MainMenu* from(vorn::Scene* scene);
    // Replaces the running scene at once with a new main menu holding these entry requests.
    static void showWith(int worldToReopen, bool openWorldSelect);

    // The main menu while it is on stage, else none.
    static MainMenu* layer;

    // ---- windows: children of this layer, set while open (the layer tree owns them) ----
    vorn::LayerColor* dimLayer = nullptr;
    vorn::Layer* worldSelectWindow = nullptr;
    vorn::Layer* settingsWindow = nullptr;
    vorn::Layer* levelGridWindow = nullptr;
    vorn::Layer* powersWindow = nullptr;
    vorn::Layer* powersHelpWindow = nullptr;

    // ---- entry requests, set before the scene is shown ----
    // Not 0: the level grid of this world opens as the menu enters the stage.
    int worldToReopen = 0;
    // The world selection opens as the menu enters the stage.
    bool openWorldSelect = false;

    void onEnter() override;
    // Fitted to the design area again, as at creation.
    void onWindowResized(vorn::Size previous) override;
    void onExit() override;
    bool onBackKey() override;
    // Escape walks back as the back key does; the arrows move the focus among the open window's buttons
    // (or the main menu's), showing the focused one pressed; Enter taps the focused button, which is
    // the window's default one until an arrow moves it.
    bool onKeyDown(int key) override;

    bool isAWindowOpened() const;

    // ---- handlers: the sender is the tapped item, or none when code calls them (then silent) ----
    // Closes whatever is open; closing a level grid this way reopens the world selection.
    void btnClose(vorn::Node* sender);
    void btnSettings(vorn::Node* sender);
    void btnTapSound(vorn::Node* sender);
    void btnTapMusic(vorn::Node* sender);
    void btnTapButtons(vorn::Node* sender);
    // Desktop only: the touch controls hide while keys are in use, or never.
    void btnTapHideControls(vorn::Node* sender);
    // The world selection, or world 0 level 1 straight away while it was never finished.
    void btnPlay(vorn::Node* sender);
    // The level grid of the world in the sender's tag.
    void btnGameLevel(vorn::Node* sender);
    // Starts the level in the sender's tag of the world whose grid is open.
    void btnGameSubLevel(vorn::Node* sender);
    // ---- powers (MainMenuPowers.cpp) ----
    // The explanation of the powers, closing whatever is open; the main menu's powers button and the
    // powers window's help button.
    void btnModsExplain(vorn::Node* sender);
    // The explanation's back button: on to the powers window.
    void btnModsExplainClose(vorn::Node* sender);
    // The powers window with its 18 switches, locked ones disabled; nothing while a window is open.
    void btnMods(vorn::Node* sender);
    // Switches the power in the sender's tag on or off in the store and shows the window again.
    void btnModChange(vorn::Node* sender);
    // The datapads collected over every level.
    static int datapadTotal();
    // The datapads that unlock a power (by its index): five more for each, and every one of them for
    // the last.
    static int datapadsToUnlock(int power);

    // Window menus take touches before the main menu's own buttons, whatever the order they were
    // registered in: a window's back button lies over the powers button.
    static constexpr int kWindowTouchPriority = vorn::kMenuTouchPriority - 1;
    // The sound of a tapped button, and the menu's music.
    static constexpr int kClickSound = 17;
    static constexpr const char* kMenuMusic = "music_menu.mp3";
    // Titles and numbers over a window's buttons.
    static constexpr int kWindowTitleZ = 2;

  private:
    // A new window in `field`: a plain layer over the menu with the dim layer and the panel. Its
    // buttons go into the menu that windowMenu gives.
    vorn::Layer* openWindow(vorn::Layer*& field);
    vorn::Menu* windowMenu(vorn::Layer* window);
    // The back button of a window (closes it, as the back key does).
    vorn::MenuItem* addBackButton(vorn::Menu* menu);
    // Removes every open window. Only the back button and the back key (`reopenWorldSelect`) go from a
    // level grid back to the world selection; code that closes windows to open another does not.
    void closeWindows(bool reopenWorldSelect);
    void buildBackdrops();
    void buildButtons();
    void showLevelGrid(int world);
    // The title and the datapad counter at the top of both powers windows.
    void addPowersHeader(vorn::Layer* window, int datapads);
    // What Enter taps: the open window's default button, or the play button.
    void setDefaultButton(vorn::MenuItem* item);
    // To the nearest enabled button of the focused one's menu that lies in `direction`.
    void moveFocus(vorn::Vec2 direction);

    vorn::RefPtr<vorn::MenuItem> playButton_;
    vorn::RefPtr<vorn::MenuItem> defaultButton_;
};
