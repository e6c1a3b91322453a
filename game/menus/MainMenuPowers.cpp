// The main menu's powers windows: the explanation, and the 18 switches that collected datapads unlock,
// each written to the store as it changes.

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/Power.h"
#include "game/level/kinds/LevelFacts.h"
#include "game/menus/MainMenu.h"
#include "game/util/Utilities.h"

namespace {

// Thresholds climb in steps of this many: the first power opens at 5 datapads, the second at 10,
// the third at 15. The last power does not follow the step; datapadsToUnlock gives it its own
// threshold.
constexpr int kDatapadsPerPower = 5;

constexpr vorn::Vec2 kTitlePosition{425, 563};
constexpr float kTitleScale = 0.95f;
constexpr vorn::Vec2 kCounterPosition{790, 563};
constexpr vorn::Vec2 kCounterTextOffset{48, 0};
constexpr const char* kCounterFont = "PressStart2P.ttf";
constexpr float kCounterFontSize = 28;
constexpr vorn::Vec2 kExplanationPosition{480, 309};
constexpr vorn::Vec2 kHelpButtonPosition{800, 82};

// Three columns of switches filled row by row, each with its number to its left.
constexpr int kSwitchColumns = 3;
// Position of switch 0, top left. Rows run downwards, so kRowStep is subtracted from y while
// kColumnStep is added to x. The switches are anchored at their left middle, so these are left
// edges, not centres.
constexpr vorn::Vec2 kFirstSwitch{165, 480};
constexpr float kColumnStep = 248;
constexpr float kRowStep = 60;
constexpr vorn::Vec2 kNumberOffset{-50, 0};
constexpr vorn::Vec2 kLeftMiddle{0, 0.5f};

// "<prefix><power as shown, 1 to 18>.png"
std::string powerArt(const char* prefix, int power) {
    // Powers are counted from 0 in code but from 1 in the art, so power 0 with
    // "menu_power_btn_on_" gives "menu_power_btn_on_1.png".
    return Utilities::append(prefix, power + 1, ".png");
}

}  // namespace

// Walks the datapad flag of each level in the store and adds each bool as 0 or 1. Nothing is
// cached, so a window opened after a new pickup shows the new count.
int MainMenu::datapadTotal() {
    const vorn::Store& store = vorn::Store::shared();
    int total = 0;
    SavedKeys::forEachLevel(
        [&](int world, int level) { total += store.getBool(SavedKeys::datapadLevel(world, level)); });
    return total;
}

int MainMenu::datapadsToUnlock(int power) {
    // One datapad a level: the last power takes them all.
    if (power == Power::Count - 1) return LevelFacts::kLevels;
    return kDatapadsPerPower * (power + 1);
}

// Shared by both powers windows. The count is passed in rather than read here, so btnMods can show
// the same total it unlocks by.
void MainMenu::addPowersHeader(vorn::Layer* window, int datapads) {
    auto title = vorn::Sprite::create("menumods_title.png");
    title->setScale(kTitleScale);
    title->setPosition(kTitlePosition);
    window->addChild(title.get(), kWindowTitleZ);
    auto plate = vorn::Sprite::create("menu_power_nb_top.png");
    plate->setPosition(kCounterPosition);
    window->addChild(plate.get());
    auto counter = vorn::Label::create(std::to_string(datapads), kCounterFont, kCounterFontSize);
    counter->setPosition(kCounterPosition + kCounterTextOffset);
    window->addChild(counter.get());
}

void MainMenu::btnModsExplain(vorn::Node* sender) {
    if (sender) Utilities::playSound(kClickSound);
    // Opened over whatever is open; a level grid closed this way does not bring the worlds back.
    closeWindows(false);
    vorn::Layer* window = openWindow(powersHelpWindow);
    addPowersHeader(window, datapadTotal());
    auto explanation = vorn::Sprite::create("menu_power_how.png");
    explanation->setPosition(kExplanationPosition);
    window->addChild(explanation.get(), kWindowTitleZ);
    vorn::Menu* menu = windowMenu(window);
    vorn::MenuItem* back = addBackButton(menu);
    // Replaces the callback addBackButton gave the button: back from the explanation returns to
    // the powers window.
    back->setCallback([this](vorn::Node* s) { btnModsExplainClose(s); });
    setDefaultButton(back);
}

// The close has to come first, because btnMods returns at once while a window is open. The null
// sender keeps a second click from sounding.
void MainMenu::btnModsExplainClose(vorn::Node* sender) {
    if (sender) Utilities::playSound(kClickSound);
    closeWindows(false);
    btnMods(nullptr);
}

void MainMenu::btnMods(vorn::Node* sender) {
    if (isAWindowOpened()) return;
    if (sender) Utilities::playSound(kClickSound);
    vorn::Layer* window = openWindow(powersWindow);
    const int total = datapadTotal();
    addPowersHeader(window, total);
    const vorn::Store& store = vorn::Store::shared();
    vorn::Menu* menu = windowMenu(window);
    for (int i = 0; i < Power::Count; ++i) {
        // Reaching the threshold exactly is enough: with 10 datapads powers 0 and 1 are open and
        // power 2, at 15, is not.
        const bool unlocked = total >= datapadsToUnlock(i);
        const bool on = store.getBool(SavedKeys::activeMod(i));
        const std::string onArt = powerArt("menu_power_btn_on_", i);
        const std::string offArt = powerArt("menu_power_btn_off_", i);
        // The pressed state shows what a tap turns the power into.
        auto item = vorn::MenuItemImage::create(on ? onArt : offArt, on ? offArt : onArt,
                                                [this](vorn::Node* s) { btnModChange(s); });
        // The tag carries the power's index to btnModChange, which has nothing else to tell the
        // switches apart by.
        item->setTag(i);
        item->setEnabled(unlocked);
        item->setAnchorPoint(kLeftMiddle);
        // The index splits into column by remainder and row by integer division, which must happen
        // before the cast to float. Switch 7 is column 1, row 2: x = 165 + 248 = 413, y = 480 -
        // 120 = 360.
        const vorn::Vec2 at(kFirstSwitch.x + kColumnStep * float(i % kSwitchColumns),
                            kFirstSwitch.y - kRowStep * float(i / kSwitchColumns));
        item->setPosition(at);
        menu->addChild(item.get());
        auto number =
            vorn::Sprite::create(powerArt(unlocked ? "menu_power_nb_on_" : "menu_power_nb_off_", i));
        number->setAnchorPoint(kLeftMiddle);
        number->setPosition(at + kNumberOffset);
        window->addChild(number.get());
    }
    vorn::MenuItem* back = addBackButton(menu);
    auto help = vorn::MenuItemImage::create("menu_power_help_off.png", "menu_power_help_on.png",
                                            [this](vorn::Node* s) { btnModsExplain(s); });
    help->setPosition(kHelpButtonPosition);
    menu->addChild(help.get());
    setDefaultButton(back);
}

void MainMenu::btnModChange(vorn::Node* sender) {
    if (!sender) return;
    // The power is read before the window holding its switch goes away.
    const int power = sender->tag();
    Utilities::playSound(kClickSound);
    // The tag becomes part of a store key, so an index outside the powers is dropped before
    // anything is written.
    if (power < 0 || power >= Power::Count) return;
    vorn::Store& store = vorn::Store::shared();
    const std::string key = SavedKeys::activeMod(power);
    store.setBool(key, !store.getBool(key));
    store.flush();
    // The switch images are chosen when the window is built, so the window is closed and built
    // again to show the new state.
    closeWindows(false);
    btnMods(nullptr);
}
