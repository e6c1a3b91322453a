// The main menu's settings window: sound, music, the size of the on-screen controls and, on the
// desktop, whether they make way for keys; each written to the store as it changes.

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/hud/GameHud.h"
#include "game/menus/MainMenu.h"
#include "game/util/Achievements.h"
#include "game/util/Utilities.h"

namespace {

// Labels start at kLabelX by their left edge and controls sit at kControlX. The rows below are 90
// apart, so a further row would follow the same step down from kHideControlsY.
constexpr float kLabelX = 150;
constexpr float kControlX = 757;
constexpr float kSoundY = 465;
constexpr float kMusicY = 375;
constexpr float kButtonsY = 285;
constexpr float kHideControlsY = 195;
// The sizes btnTapButtons steps through. Each needs its own pair of images, since the size is part
// of their file names.
constexpr int kSmallestButtons = 1;
constexpr int kLargestButtons = 5;

// The pressed state shows what a tap turns the setting into.
vorn::RefPtr<vorn::MenuItemImage> onOffItem(bool on, vorn::MenuItem::Callback callback) {
    const char* kOn = "menusettings_btn_on.png";
    const char* kOff = "menusettings_btn_off.png";
    return vorn::MenuItemImage::create(on ? kOn : kOff, on ? kOff : kOn, std::move(callback));
}

}  // namespace

// Builds the window from what the store holds at this moment. The tap handlers rely on that: they
// save, close the window and call this again with a null sender, which also keeps it from clicking
// a second time.
void MainMenu::btnSettings(vorn::Node* sender) {
    if (isAWindowOpened()) return;
    if (sender) Utilities::playSound(kClickSound);
    vorn::Layer* window = openWindow(settingsWindow);
    auto title = vorn::Sprite::create("menusettings_title.png");
    title->setPosition(480, 563);
    window->addChild(title.get(), kWindowTitleZ);

    vorn::Store& store = vorn::Store::shared();
    // Goes straight into the image names: size 3 shows "menusettings_controls_3.png", and
    // "menusettings_controls_p_3.png" while pressed.
    const int size = store.getInt(SavedKeys::buttonSize);
    struct Row {
        const char* label;
        float y;
        vorn::RefPtr<vorn::MenuItemImage> item;
    };
    // The rows hold their items until the loop below hands them to the menu. Collecting them first
    // lets the optional row join before anything is laid out.
    std::vector<Row> rows = {
        {"menusettings_sound.png", kSoundY,
         onOffItem(store.getBool(SavedKeys::settingsSound), [this](vorn::Node* s) { btnTapSound(s); })},
        {"menusettings_music.png", kMusicY,
         onOffItem(store.getBool(SavedKeys::settingsMusic), [this](vorn::Node* s) { btnTapMusic(s); })},
        {"menusettings_buttons.png", kButtonsY,
         vorn::MenuItemImage::create(Utilities::append("menusettings_controls_", size, ".png"),
                                     Utilities::append("menusettings_controls_p_", size, ".png"),
                                     [this](vorn::Node* s) { btnTapButtons(s); })},
    };
    // Where keys sit beside the screen: whether the touch controls make way while they are used.
    if (GameHud::canHideControls)
        rows.push_back({"menusettings_hide_controls.png", kHideControlsY,
                        onOffItem(store.getBool(SavedKeys::settingsHideControls),
                                  [this](vorn::Node* s) { btnTapHideControls(s); })});
    vorn::Menu* menu = windowMenu(window);
    // Labels go on the window itself and controls into its menu, where they can be tapped; the
    // shared y keeps each pair on one line.
    for (Row& row : rows) {
        auto label = vorn::Sprite::create(row.label);
        label->setAnchorPoint(vorn::Vec2(0, 0.5f));
        label->setPosition(kLabelX, row.y);
        window->addChild(label.get());
        row.item->setPosition(kControlX, row.y);
        menu->addChild(row.item.get());
    }
    setDefaultButton(addBackButton(menu));
}

// Unlike the other handlers it does not click at the start, as the effects volume still belongs to
// the old setting then.
void MainMenu::btnTapSound(vorn::Node* sender) {
    vorn::Store& store = vorn::Store::shared();
    const bool on = !store.getBool(SavedKeys::settingsSound);
    store.setBool(SavedKeys::settingsSound, on);
    store.flush();
    // btnSettings does nothing while a window is open, so the old one must be closed before the
    // rebuild.
    closeWindows(false);
    btnSettings(nullptr);
    // The click of turning sound on is heard, after the volume is back; turning it off is silent.
    vorn::Audio::get().setEffectsVolume(on ? 1.0f : 0.0f);
    if (on && sender) Utilities::playSound(kClickSound);
}

// The click is an effect, not music, so it is played whichever way the music is being switched.
void MainMenu::btnTapMusic(vorn::Node* sender) {
    if (sender) Utilities::playSound(kClickSound);
    vorn::Store& store = vorn::Store::shared();
    const bool on = !store.getBool(SavedKeys::settingsMusic);
    store.setBool(SavedKeys::settingsMusic, on);
    store.flush();
    closeWindows(false);
    btnSettings(nullptr);
    // The saved flag does not start or stop anything by itself, so the running music is brought in
    // line with it here.
    if (on)
        vorn::Audio::get().playMusic(kMenuMusic, true);
    else
        vorn::Audio::get().stopMusic();
}

// Just flips the saved flag and redraws the row; no controls are touched from here. The row exists
// where GameHud::canHideControls is true, so this handler is wired up there alone.
void MainMenu::btnTapHideControls(vorn::Node* sender) {
    if (sender) Utilities::playSound(kClickSound);
    vorn::Store& store = vorn::Store::shared();
    store.setBool(SavedKeys::settingsHideControls, !store.getBool(SavedKeys::settingsHideControls));
    store.flush();
    closeWindows(false);
    btnSettings(nullptr);
}

void MainMenu::btnTapButtons(vorn::Node* sender) {
    if (sender) Utilities::playSound(kClickSound);
    // Reported on each tap, whatever size comes out of it.
    Utilities::reportAchievement(ACH_CHANGE_BUTTON_SIZE);
    vorn::Store& store = vorn::Store::shared();
    // One size up per tap, wrapping at the end: 4 becomes 5, and 5 becomes 6, which is out of
    // range and turns into 1. The lower check also catches a stored value below the range, such as
    // -3, which becomes -2 and then 1.
    int size = store.getInt(SavedKeys::buttonSize) + 1;
    if (size < kSmallestButtons || size > kLargestButtons) size = kSmallestButtons;
    store.setInt(SavedKeys::buttonSize, size);
    store.flush();
    closeWindows(false);
    btnSettings(nullptr);
}
