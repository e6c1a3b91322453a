// The main menu's world selection and level grids, and starting the level chosen in one.

#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/level/MenuLoading.h"
#include "game/level/kinds/LevelFacts.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

namespace {

constexpr float kWorldButtonY = 300;
// Needs an entry for each world: one added to kWorlds without an x here would get 0.
constexpr float kWorldButtonX[LevelFacts::kWorlds] = {255, 405, 555, 705};
constexpr float kWorldButtonScale = 0.75f;

// World 0's few levels sit in one row of big buttons; the others in six columns of five rows.
struct GridArt {
    const char* locked;
    const char* datapad;
    const char* datapadPressed;
    const char* normal;
    const char* pressed;
};
constexpr GridArt kTrainingArt = {"menulevelselect_btn_locked_big.png", "menulevelselect_btn_datapad_big.png",
                                  "menulevelselect_btn_datapad_pressed_big.png",
                                  "menulevelselect_btn_normal_big.png",
                                  "menulevelselect_btn_pressed_big.png"};
constexpr GridArt kWorldArt = {"menulevelselect_btn_locked.png", "menulevelselect_btn_datapad.png",
                               "menulevelselect_btn_datapad_pressed.png", "menulevelselect_btn_normal.png",
                               "menulevelselect_btn_pressed.png"};
constexpr int kGridColumns = 6;

// Levels count from 1. Level 8 of world 1 has i = 7, so column 1 and row 1, at (296, 407); level 3
// of world 0 lies at (482, 295).
vorn::Vec2 levelButtonPosition(int world, int level) {
    const int i = level - 1;
    if (world == 0) return {176.0f + 153.0f * float(i), 295.0f};
    return {173.0f + 123.0f * float(i % kGridColumns), 487.0f - 80.0f * float(i / kGridColumns)};
}

// "<prefix><n>.png"
std::string numbered(const char* prefix, int n) {
    return Utilities::append(prefix, n, ".png");
}

void addSprite(vorn::Node* parent, const std::string& image, vorn::Vec2 position, int z) {
    auto sprite = vorn::Sprite::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite.get(), z);
}

}  // namespace

void MainMenu::btnPlay(vorn::Node* sender) {
    // Also makes a repeated call harmless while the selection is up, as openWindow would otherwise
    // replace the pointer to the first window.
    if (isAWindowOpened() || levelGridWindow || worldSelectWindow || settingsWindow) return;
    vorn::Store& store = vorn::Store::shared();
    // Level 2 of world 0 being unlocked stands for level 1 having been finished.
    if (!store.getBool(SavedKeys::unlockedLevel(0, 2))) {
        // A player who has not finished the first level yet goes straight into it, without a click.
        closeWindows(false);
        // MenuLoading::scene takes no arguments; the choice travels in these two statics, so they
        // are set before it is called.
        MenuLevel::level = 0;
        MenuSubLevel::sublevel = 1;
        vorn::Director::get().replaceScene(MenuLoading::scene().get());
        return;
    }
    if (sender) Utilities::playSound(kClickSound);
    vorn::Layer* window = openWindow(worldSelectWindow);
    addSprite(window, "menulevelselect_select_world.png", {480, 520}, kWindowTitleZ);
    vorn::Menu* menu = windowMenu(window);
    addBackButton(menu);
    vorn::MenuItem* lastOpen = nullptr;
    for (int w = 0; w < LevelFacts::kWorlds; ++w) {
        // World 0 is open whatever the store holds; another world opens with its own first level.
        const bool open = w == 0 || store.getBool(SavedKeys::unlockedLevel(w, 1));
        const std::string prefix = Utilities::append("menulevelselect_level_", w, "_");
        auto item = open ? vorn::MenuItemImage::create(prefix + "normal.png", prefix + "pressed.png",
                                                       [this](vorn::Node* s) { btnGameLevel(s); })
                         : vorn::MenuItemImage::create(prefix + "locked.png", prefix + "locked.png", nullptr);
        // A locked item has no handler; disabling it also makes moveFocus pass over it.
        item->setEnabled(open);
        // btnGameLevel reads the world back from this tag.
        item->setTag(w);
        item->setScale(kWorldButtonScale);
        item->setPosition(kWorldButtonX[w], kWorldButtonY);
        menu->addChild(item.get());
        // Worlds are visited in rising order, so the last one kept is the furthest. World 0
        // ensures that there is one.
        if (open) lastOpen = item.get();
    }
    // The furthest world open is where a returning player goes on.
    setDefaultButton(lastOpen);
}

void MainMenu::btnGameLevel(vorn::Node* sender) {
    if (sender) Utilities::playSound(kClickSound);
    // Without a sender the grid of the world chosen last is shown.
    showLevelGrid(sender ? sender->tag() : MenuLevel::level);
}

void MainMenu::showLevelGrid(int world) {
    // An unknown world, from an entry request for example, changes nothing and leaves open windows
    // alone.
    if (world < 0 || world >= LevelFacts::kWorlds) return;
    // btnGameSubLevel sets only the level number and relies on the world stored here.
    MenuLevel::level = world;
    // Passing true while a grid is open would bring up the world selection under the new grid. The
    // button that was tapped may go away here, but its world has already been copied into the
    // parameter.
    closeWindows(false);

    vorn::Layer* window = openWindow(levelGridWindow);
    addSprite(window, numbered("menulevelselect_title_", world), {480, world == 0 ? 520.0f : 563.0f},
              kWindowTitleZ);
    vorn::Menu* menu = windowMenu(window);
    const GridArt& art = world == 0 ? kTrainingArt : kWorldArt;
    vorn::Store& store = vorn::Store::shared();
    vorn::MenuItem* next = nullptr;
    vorn::MenuItem* lastOpen = nullptr;
    const int levels = LevelFacts::levelsInWorld(world);
    for (int n = 1; n <= levels; ++n) {
        const bool unlocked = store.getBool(SavedKeys::unlockedLevel(world, n));
        const bool datapad = store.getBool(SavedKeys::datapadLevel(world, n));
        // The lock is tested first, so a locked level looks locked even if its datapad is
        // recorded.
        auto item = !unlocked ? vorn::MenuItemImage::create(art.locked, art.locked, nullptr)
                    : datapad ? vorn::MenuItemImage::create(art.datapad, art.datapadPressed,
                                                            [this](vorn::Node* s) { btnGameSubLevel(s); })
                              : vorn::MenuItemImage::create(art.normal, art.pressed,
                                                            [this](vorn::Node* s) { btnGameSubLevel(s); });
        item->setEnabled(unlocked);
        item->setTag(n);
        const vorn::Vec2 position = levelButtonPosition(world, n);
        item->setPosition(position);
        menu->addChild(item.get());
        // The number is a child of the window, not of the menu, so moveFocus never meets it among
        // the buttons; its z-order lifts it over them.
        addSprite(window,
                  numbered(unlocked ? "menulevelselect_numbers_on_" : "menulevelselect_numbers_off_", n),
                  position, kWindowTitleZ);
        if (unlocked) {
            lastOpen = item.get();
            // A stored time of 0 counts as not yet played through. With levels 1 to 5 open and
            // times for 1, 2 and 4, this picks 3; with times for all five it stays null and level
            // 5 is used.
            if (!next && store.getInt(SavedKeys::timeLevel(world, n)) == 0) next = item.get();
        }
    }
    addBackButton(menu);
    // Enter plays on: the first open level without a time, else the last open one.
    setDefaultButton(next ? next : lastOpen);
}

void MainMenu::btnGameSubLevel(vorn::Node* sender) {
    // The level is read before the grid holding its button goes away.
    const int level = sender ? sender->tag() : MenuSubLevel::sublevel;
    if (sender) Utilities::playSound(kClickSound);
    closeWindows(false);
    MenuSubLevel::sublevel = level;
    vorn::Director::get().replaceScene(MenuLoading::scene().get());
}
