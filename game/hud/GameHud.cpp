/*
 * Builds the level's overlay and runs its dialogs, pause toggle and exit. On entering, it loads
 * the frames, may open a world 0 hint, then builds controls, titles and pause layer; that layer is
 * added to the scene, beside the HUD. Pausing, key play and presses change a flag, then call
 * refreshControls(), which works out from isPaused() and controlsHidden what is visible. Overlays
 * are placed in design points, corrected by the HUD's position divided by its scale.
 */
#include "game/hud/GameHud.h"

#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/hud/PressWatcher.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

GameHud* GameHud::layer = nullptr;
bool GameHud::canHideControls = false;

namespace {

// The same priority as the world layer; registered later, the HUD is offered a
// touch first.
constexpr int kTouchPriority = 1;
// The one dialog remembered once shown.
constexpr int kRememberedDialog = 3;

struct Dialog {
    int number;
    const char* text;
};
// Searched by number, so the order is free and gaps are allowed. A number without a row gives no
// text, and triggerDialog() then shows nothing.
constexpr Dialog kDialogs[] = {
    {3,
     "This is some of the Ki Power they stole from me. If I end the level with it, I will keep it forever. "
     "It will restore my powers."},
    {5, "Hold the jump button to jump higher or farther!"},
    {6, "Shoot straight by tapping the shoot button!"},
    {7, "Shoot anywhere on screen by tapping in that direction!"},
    {8, "Hold the jump button to climb up walls!"},
    {9,
     "What is this?! An evil clone of me? This is what this was all about. Let me destroy this evil for "
     "good."},
};

// The hints that open world 0's levels, by level.
struct LevelHint {
    int level;
    int dialog;
};
// The pairs do not run in step: level 4 opens dialog 8 and level 5 opens dialog 7. A level without
// a row, such as 1, opens none.
constexpr LevelHint kWorld0Hints[] = {{2, 5}, {3, 6}, {4, 8}, {5, 7}};

// Indexed by MenuLevel::level; buildTitles() checks the range first.
constexpr const char* kWorldNames[] = {"The Beginning", "The Escape", "The Underworld", "The Future"};

constexpr const char* kTitleFont = "Grudblitter.ttf";
constexpr float kTitleFontSize = 60;
constexpr int kTitleZ = 2;
// The titles are anchored at their right edge, so this is where their text ends, however long it
// is.
constexpr float kTitleRight = 953;
constexpr float kWorldTitleY = 613;
constexpr float kLevelTitleY = 560;
constexpr float kTitleFadeSeconds = 2.3f;

constexpr const char* kStatusBarImage = "status_bar.png";
constexpr int kStatusBarZ = 255;
constexpr float kStatusBarSlideSeconds = 0.2f;
constexpr const char* kDialogFont = "addlg.ttf";
constexpr float kDialogFontSize = 22;
constexpr vorn::Size kDialogBox(522, 140);
// The text's top left corner within the bar's image. With the box above it, the text fills x 106
// to 628 and y 215 down to 75.
constexpr vorn::Vec2 kDialogTextAt(106, 215);

const char* dialogText(int n) {
    for (const Dialog& d : kDialogs)
        if (d.number == n) return d.text;
    return nullptr;
}

}  // namespace

vorn::RefPtr<GameHud> GameHud::create() {
    auto hud = vorn::make<GameHud>();
    if (!hud->init()) return nullptr;
    return hud;
}

// Runs from create(), before the HUD has a parent, so whatever needs the scene waits for
// onEnter().
bool GameHud::init() {
    jumpPressed = false;
    jumpBlocked = false;
    statusBar = nullptr;
    scheduleUpdate();
    registerForTouches(kTouchPriority, true);
    setKeyboardEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// A hint may open before the controls exist. showDialog() then calls refreshControls() while the
// button pointers are still null, which is why that method tests each one.
void GameHud::onEnter() {
    vorn::Layer::onEnter();
    layer = this;
    vorn::SpriteFrameCache::get().addSpriteFramesWithFile("blocks01.plist");
    if (MenuLevel::level == 0) {
        for (const LevelHint& hint : kWorld0Hints)
            if (hint.level == MenuSubLevel::sublevel) triggerDialog(hint.dialog);
    }
    buildControls();
    buildTitles();
    buildPauseLayer();
    // Created once and kept by this member; entering again adds no second watcher.
    if (!pressWatcher_) {
        pressWatcher_ = PressWatcher::create([this] { touchUsed(); });
        addChild(pressWatcher_.get());
    }
}

void GameHud::onExit() {
    // Another HUD may have entered before this one leaves; the pointer is then that one's and must
    // stay.
    if (layer == this) layer = nullptr;
    unregisterForTouches();
    vorn::Layer::onExit();
}

void GameHud::buildTitles() {
    const int world = MenuLevel::level;
    // World 3 reads "The Future"; -1 or 4 falls back to the first name instead of reading outside
    // the table.
    const char* name =
        world >= 0 && world < int(std::size(kWorldNames)) ? kWorldNames[world] : kWorldNames[0];
    // Returns a plain pointer: the HUD's child list keeps the label alive once the local reference
    // is gone.
    auto title = [&](const std::string& text) {
        auto label = vorn::Label::create(text, kTitleFont, kTitleFontSize);
        label->setAnchorPoint(vorn::Vec2(1, 0.5f));
        addChild(label.get(), kTitleZ);
        return label.get();
    };
    worldTitleLabel = title(name);
    levelTitleLabel = title(Utilities::append("Level ", MenuSubLevel::sublevel, ""));
    layoutOverlays();
}

// Called by buildTitles() before the pause layer exists and again after each resize, so each
// overlay is tested for null.
void GameHud::layoutOverlays() {
    // The titles keep to the screen's top right corner.
    const float s = scale();
    // Dividing by the scale turns the offset into design points. At position y 60 and scale 1.5 it
    // is 40, so the world title goes to 613 + 40 = 653.
    const vorn::Vec2 corner(position().x / s, position().y / s);
    if (worldTitleLabel) worldTitleLabel->setPosition(kTitleRight + corner.x, kWorldTitleY + corner.y);
    if (levelTitleLabel) levelTitleLabel->setPosition(kTitleRight + corner.x, kLevelTitleY + corner.y);
    if (pauseLayer) Utilities::fitToDesignArea(pauseLayer);
}

// The slide is a relative move, so it has to stop before the bar is placed, or its remainder would
// carry the bar past its resting place. The height set here is the one the slide ends at.
void GameHud::settleStatusBar() {
    if (!statusBar || statusBar->children().empty()) return;
    vorn::Node* bar = statusBar->children().front().get();
    bar->stopAllActions();
    bar->setPosition(480, 640 + position().y / scale() - bar->contentSize().height);
}

// Without a parent there is no pause layer, and pause() then refuses to stop the director. The
// layer's visibility is itself the paused state that isPaused() reads, so it starts hidden.
void GameHud::buildPauseLayer() {
    vorn::Node* scene = parent();
    if (!scene) return;
    auto paused = vorn::Layer::create();
    pauseLayer = paused.get();
    Utilities::fitToDesignArea(pauseLayer);
    pauseLayer->setVisible(false);

    // Spans -500 to 1500 both ways, well past the 960 by 640 design area, so the margins of other
    // window shapes are dimmed too.
    auto dim = vorn::LayerColor::create(vorn::Color4B{0, 0, 0, 200}, 2000, 2000);
    dim->setPosition(-500, -500);
    pauseLayer->addChild(dim.get());
    // A darker band behind the buttons.
    auto band = vorn::LayerColor::create(vorn::Color4B{0, 0, 0, 150}, 394, 2000);
    // 283 to 677 across, centred on the buttons' x of 480.
    band->setPosition(283, -500);
    pauseLayer->addChild(band.get());
    auto title = vorn::Sprite::create("menupause_bg.png");
    title->setPosition(480, 510);
    pauseLayer->addChild(title.get());

    auto resume = vorn::MenuItemImage::create("pausemenu_btn_resume.png", "pausemenu_btn_resume_pressed.png",
                                              [this](vorn::Node* sender) { pause(sender); });
    resume->setPosition(480, 380);
    auto leave = vorn::MenuItemImage::create("pausemenu_btn_exit.png", "pausemenu_btn_exit_pressed.png",
                                             [this](vorn::Node* sender) { exit(sender); });
    leave->setPosition(480, 260);
    // Plain pointers for pauseMenuKey(); the menu made below holds the items.
    resumeButton_ = resume.get();
    exitButton_ = leave.get();
    auto buttons = vorn::Menu::create({resume.get(), leave.get()});
    buttons->setPosition(0, 0);
    pauseLayer->addChild(buttons.get());
    scene->addChild(pauseLayer);
}

// Only the remembered dialog is marked here, so this method lets the level hints return each time
// their level is entered. The mark is tested before anything is shown.
void GameHud::triggerDialog(int n) {
    vorn::Store& store = vorn::Store::shared();
    if (store.getBool(SavedKeys::dialogDone(n))) return;
    if (n == kRememberedDialog) store.setBool(SavedKeys::dialogDone(n), true);
    store.flush();
    if (const char* text = dialogText(n)) showDialog(text);
}

// With the tips setting off it returns before touching a bar already open.
void GameHud::showDialog(const std::string& text) {
    if (!vorn::Store::shared().getBool(SavedKeys::settingsTips)) return;
    if (statusBar) closeStatusBar(nullptr);
    auto bar = vorn::MenuItemImage::create(kStatusBarImage, kStatusBarImage,
                                           [this](vorn::Node* sender) { closeStatusBar(sender); });
    // Anchored at the middle of its lower edge, so the position below is that edge and the bar
    // starts wholly above the screen. Sliding down by its own height brings its top edge level
    // with the screen's.
    bar->setAnchorPoint(vorn::Vec2(0.5f, 0));
    // Its lower edge on the screen's top edge, whatever the design area's offset.
    bar->setPosition(480, 640 + position().y / scale());
    bar->runAction(
        vorn::MoveBy::create(kStatusBarSlideSeconds, vorn::Vec2(0, -bar->contentSize().height)).get());
    auto label = vorn::Label::create(text, kDialogFont, kDialogFontSize, kDialogBox,
                                     vorn::Label::HAlign::Left, vorn::Label::VAlign::Center);
    label->setColor(vorn::Color3B{0, 0, 0});
    label->setAnchorPoint(vorn::Vec2(0, 1));
    label->setPosition(kDialogTextAt);
    bar->addChild(label.get());
    auto menu = vorn::Menu::create({bar.get()});
    menu->setPosition(0, 0);
    statusBar = menu.get();
    addChild(statusBar, kStatusBarZ);
    // A bar opened under the pause menu is disabled at once.
    refreshControls();
}

void GameHud::closeStatusBar(vorn::Node*) {
    // From inside its own tap the menu lives on until the tap has been dispatched (the menu holds
    // itself and its item through the call).
    if (statusBar) statusBar->removeFromParent();
    statusBar = nullptr;
}

// The flag lets one fade start; without it every touch and bound key would add another to the same
// labels.
void GameHud::fadeOutLevelLabels() {
    if (labelsFaded) return;
    labelsFaded = true;
    for (vorn::Label* label : {worldTitleLabel, levelTitleLabel})
        if (label) label->runAction(vorn::FadeOut::create(kTitleFadeSeconds).get());
}

bool GameHud::isPaused() const {
    return pauseLayer && pauseLayer->isVisible();
}

// Reads the state once, then switches music, layer and director together. The controls are
// refreshed last because they depend on the layer's new visibility. Once leaving_ is set it does
// nothing, so the director cannot be stopped again on the way out.
void GameHud::pause(vorn::Node*) {
    if (!pauseLayer || leaving_) return;
    vorn::Audio& audio = vorn::Audio::get();
    vorn::Director& director = vorn::Director::get();
    if (!isPaused()) {
        audio.pauseMusic();
        pauseLayer->setVisible(true);
        director.pause();
    } else {
        audio.resumeMusic();
        pauseLayer->setVisible(false);
        director.resume();
    }
    // The menu opens without a focus, and one shown pressed does not stay so for the next time.
    if (pauseFocus_ && pauseFocus_->isSelected()) pauseFocus_->unselected();
    pauseFocus_ = nullptr;
    refreshControls();
}

// Moves the focus or activates a button. From no focus, Down shows exit pressed; Up then releases
// exit and presses resume.
void GameHud::pauseMenuKey(int key) {
    vorn::MenuItem* focus = pauseFocus_;
    if (key == vorn::keys::kUp || key == vorn::keys::kW) focus = resumeButton_;
    if (key == vorn::keys::kDown || key == vorn::keys::kS) focus = exitButton_;
    // Returns straight after activating, since the button's own action may have closed the menu
    // and cleared pauseFocus_.
    if (key == vorn::keys::kReturn) {
        vorn::MenuItem* chosen = pauseFocus_ ? pauseFocus_ : resumeButton_;
        if (chosen) chosen->activate();
        return;
    }
    // Any other key leaves focus as it was and ends here, as does pressing towards the button
    // already focused.
    if (focus == pauseFocus_ || !focus) return;
    if (pauseFocus_) pauseFocus_->unselected();
    pauseFocus_ = focus;
    pauseFocus_->selected();
}

void GameHud::exit(vorn::Node*) {
    if (leaving_) return;
    // Set before anything else, so that a second tap or a pause key finds the exit under way.
    leaving_ = true;
    if (pauseLayer) pauseLayer->setVisible(false);
    // Everything in the level stops before the director runs again, so that no frame of play (a
    // restart falling due, a turret's shot) comes between the tap and the menu.
    if (vorn::Node* scene = parent()) scene->cleanup();
    vorn::Director& director = vorn::Director::get();
    // The exit button is pressed while the director is paused; the main menu needs it running.
    director.resume();
    MainMenu::showWith(MenuLevel::level, false);
}

bool GameHud::onBackKey() {
    pause(nullptr);
    return true;
}

void GameHud::refreshControls() {
    const bool paused = isPaused();
    // The casts give the list one element type, as the arrows are sprites and the jump button is a
    // menu item.
    for (vorn::Node* control : {static_cast<vorn::Node*>(leftArrow), static_cast<vorn::Node*>(rightArrow),
                                static_cast<vorn::Node*>(jumpButton)})
        if (control) control->setVisible(!paused && !controlsHidden);
    // The star button stays through the pause (held then, it throws nothing: no update runs), and the
    // pause button through key play: a mouse player pauses with it.
    if (starButton) starButton->setVisible(!controlsHidden);
    if (pauseButton) pauseButton->setVisible(!paused);
    // Under the pause menu the bar would close unseen.
    if (statusBar) statusBar->setEnabled(!paused);
}

// The titles fade on any bound key, even where the controls are to stay. The plain flags are
// tested before the store, so it is not read once the controls are hidden or where they cannot
// hide.
void GameHud::keysUsed() {
    fadeOutLevelLabels();
    if (controlsHidden || !canHideControls || !vorn::Store::shared().getBool(SavedKeys::settingsHideControls))
        return;
    // A finger or the mouse still on a control keeps it where it is.
    if (vorn::Director::get().touchDispatcher().activeTouchCount() > 0) return;
    controlsHidden = true;
    refreshControls();
}

// Runs for presses the watcher reports; while the controls are showing there is nothing to
// refresh.
void GameHud::touchUsed() {
    if (!controlsHidden) return;
    controlsHidden = false;
    refreshControls();
}
