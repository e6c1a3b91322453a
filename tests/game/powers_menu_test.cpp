// The powers windows of the main menu as a player meets them: launched headless on a real save, driven
// by taps in design coordinates and the back key; unlocks from the datapads in the store, the switches
// written to it, and a switched-on power acting in the next level.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyCodes.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/Power.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MainMenu.h"
#include "game/support/GameScenario.h"
#include "game/support/MenuFlow.h"
#include "game/support/MenuWindows.h"

namespace {

// Tap points in design coordinates. kBack serves both powers windows: in the explanation it leads
// on to the switches, in the switches it closes them. kHelp is used in the switches window, where
// it returns to the explanation.
constexpr vorn::Vec2 kPowersButton{480, 130};
constexpr vorn::Vec2 kSettingsButton{745, 130};
constexpr vorn::Vec2 kPlayButton{215, 130};
constexpr vorn::Vec2 kBack{480, 82};
constexpr vorn::Vec2 kHelp{800, 82};
constexpr vorn::Vec2 kFirstWorld{255, 300};
constexpr vorn::Vec2 kFirstLevel{176, 295};
constexpr const char* kClick = "button.wav";

// The middle of power i's switch (its left edge is where it is placed).
vorn::Vec2 switchOf(int power) {
    // Three columns 248 points apart, rows 60 points apart going down. The division by 3 is done
    // on integers, so a whole row shares one y: power 17 is column 2, row 5, which gives (721,
    // 180).
    return {165.0f + 248.0f * float(power % 3) + 60.0f, 480.0f - 60.0f * float(power / 3)};
}

// Collected datapads in world order: world 0's five first, then world 1's, ...
void collectDatapads(vorn::Store& store, int count) {
    // The count runs down across the calls, one for each level, and once it is used up the
    // remaining levels are passed over unwritten. A count of 7 marks the first seven levels
    // visited.
    SavedKeys::forEachLevel([&](int world, int level) {
        if (count-- > 0) store.setBool(SavedKeys::datapadLevel(world, level), true);
    });
}

// The art of the window's plain sprite at `at`.
std::string spriteAt(vorn::Node* window, vorn::Vec2 at) {
    // Positions are compared exactly, so callers must give the very coordinates of the sprite.
    // Menus are skipped because a menu node may share the position and has no art of its own.
    for (const auto& child : window->children())
        if (child->position() == at && !dynamic_cast<vorn::Menu*>(child.get())) return shown(child.get());
    return "";
}

// Reads the first label among the window's direct children, so it relies on the datapad counter
// coming before any other label there.
std::string counterOf(vorn::Node* window) {
    for (const auto& child : window->children())
        if (auto* label = dynamic_cast<vorn::Label*>(child.get())) return label->string();
    return "";
}

// Powers count from 0 and their art from 1: power 0 with "menu_power_btn_on_" gives
// "menu_power_btn_on_1.png".
std::string numbered(const char* prefix, int power) {
    return prefix + std::to_string(power + 1) + ".png";
}

// The flow is built on the scenario, so `game` must stay declared before `flow`. GoogleTest makes
// a new fixture for each test, so no test sees another's save.
class PowersMenuTest : public ::testing::Test {
  protected:
    // A launch on a save in which world 0 level 1 is finished, with `progress` written after the first
    // run's defaults.
    void launchToMenu(const std::function<void(vorn::Store&)>& progress = {}) {
        flow.launch();
        // Only the unlock of level 2 is written, no time for level 1. A test that wants a power to
        // act in the level must add the time through `progress`.
        game.store().setBool(SavedKeys::unlockedLevel(0, 2), true);
        if (progress) progress(game.store());
        ASSERT_TRUE(flow.untilMainMenu());
        // Drops the sounds played on the way to the menu, so that the next takeEffects() holds
        // only what the test itself caused.
        MenuFlow::takeEffects();
    }
    // The powers button, then the explanation's back button.
    MainMenu* openPowers() {
        flow.tap(kPowersButton);
        MainMenu* menu = MenuFlow::menu();
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and this
        // method returns the menu.
        EXPECT_TRUE(menu && menu->powersHelpWindow);
        flow.tap(kBack);
        EXPECT_TRUE(menu && menu->powersWindow);
        return menu;
    }

    GameScenario game;
    MenuFlow flow{game};
};

TEST_F(PowersMenuTest, TheDatapadsCollectedUnlockOnePowerForEveryFiveAndTheLastForAll) {
    // Rows sit on both sides of each threshold: 4 datapads unlock nothing, 5 one power, 14 still
    // two. At 90 a plain division by five would give 18, but the last power stays locked until 95.
    const struct {
        int datapads;
        int unlocked;
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {14, 2}, {90, 17}, {94, 17}, {95, 18}};
    for (const auto& c : cases) {
        // A scenario of its own for each row, so that datapads stored for one row don't count in
        // the next.
        GameScenario scenario;
        MenuFlow menuFlow(scenario);
        menuFlow.launch();
        collectDatapads(scenario.store(), c.datapads);
        scenario.store().setBool(SavedKeys::activeMod(Power::Teleport), true);  // locked below 95
        ASSERT_TRUE(menuFlow.untilMainMenu());
        MainMenu* menu = MenuFlow::menu();
        // Called directly because a tap on the powers button would open the explanation first.
        menu->btnMods(nullptr);
        ASSERT_TRUE(menu->powersWindow);
        vorn::Layer* window = menu->powersWindow;
        EXPECT_EQ(counterOf(window), std::to_string(c.datapads));
        const auto items = itemsOf(window);
        // The loop and the checks after it index this list: switches 0 to Count - 1 in power
        // order, then back, then help. A wrong size has to stop the test here.
        ASSERT_EQ(items.size(), size_t(Power::Count) + 2) << "18 switches, back, help";
        for (int i = 0; i < Power::Count; ++i) {
            const bool unlocked = i < c.unlocked;
            const std::string name = std::to_string(c.datapads) + " datapads, power " + std::to_string(i + 1);
            vorn::MenuItemSprite& item = *items[size_t(i)];
            EXPECT_EQ(item.tag(), i) << name;
            EXPECT_EQ(item.isEnabled(), unlocked) << name;
            EXPECT_EQ(item.position(), switchOf(i) - vorn::Vec2(60, 0)) << name;
            const bool on = i == Power::Teleport;
            // The normal image shows the stored state and the selected image the opposite one, the
            // state a tap would lead to.
            EXPECT_EQ(shown(item.normalImage()),
                      numbered(on ? "menu_power_btn_on_" : "menu_power_btn_off_", i))
                << name << ": the flag shows, locked or not";
            EXPECT_EQ(shown(item.selectedImage()),
                      numbered(on ? "menu_power_btn_off_" : "menu_power_btn_on_", i))
                << name;
            // The number beside the switch follows the unlocking, not the flag. With 0 datapads
            // the Teleport switch shows its "on" art next to an "off" number.
            EXPECT_EQ(spriteAt(window, item.position() + vorn::Vec2(-50, 0)),
                      numbered(unlocked ? "menu_power_nb_on_" : "menu_power_nb_off_", i))
                << name;
        }
        EXPECT_EQ(items[Power::Count]->position(), kBack);
        EXPECT_EQ(items[Power::Count + 1]->position(), kHelp);
        EXPECT_EQ(shown(items[Power::Count + 1]->normalImage()), "menu_power_help_off.png");
        EXPECT_EQ(shown(items[Power::Count + 1]->selectedImage()), "menu_power_help_on.png");
    }
}

TEST_F(PowersMenuTest, TheMenuReachesTheSwitchesThroughTheExplanationAndBackKeyGoesToTheBareMenu) {
    launchToMenu([](vorn::Store& store) { collectDatapads(store, 7); });
    MainMenu* menu = MenuFlow::menu();
    flow.tap(kPowersButton);
    ASSERT_TRUE(menu->powersHelpWindow);
    EXPECT_EQ(menu->powersWindow, nullptr);
    // The counter shows the datapads themselves, not the powers they unlock: 7 here, though only
    // one power is open.
    EXPECT_EQ(counterOf(menu->powersHelpWindow), "7");
    EXPECT_EQ(spriteAt(menu->powersHelpWindow, {480, 309}), "menu_power_how.png");
    EXPECT_EQ(spriteAt(menu->powersHelpWindow, {425, 563}), "menumods_title.png");
    EXPECT_EQ(spriteAt(menu->powersHelpWindow, {790, 563}), "menu_power_nb_top.png");
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{kClick});
    flow.tap(kBack);
    EXPECT_EQ(menu->powersHelpWindow, nullptr);
    ASSERT_TRUE(menu->powersWindow) << "the explanation's back button leads on to the switches";
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{kClick})
        << "one click, the window opens silently";
    flow.tap(kHelp);
    EXPECT_TRUE(menu->powersHelpWindow);
    EXPECT_EQ(menu->powersWindow, nullptr);
    // Unlike the window's own back button, the back key must not lead on to the switches.
    flow.back();
    EXPECT_FALSE(menu->isAWindowOpened()) << "the back key closes the explanation";
    EXPECT_EQ(menu->powersHelpWindow, nullptr);
    openPowers();
    flow.press(vorn::keys::kEscape);
    EXPECT_FALSE(menu->isAWindowOpened()) << "and the switches";
    openPowers();
    flow.tap(kBack);
    EXPECT_FALSE(menu->isAWindowOpened()) << "the switches' back button closes them";

    // The switches never open over another window; the explanation closes whatever is open.
    flow.tap(kSettingsButton);
    ASSERT_TRUE(menu->settingsWindow);
    // btnMods gives way to an open window, while the powers button tapped below replaces it.
    menu->btnMods(nullptr);
    EXPECT_EQ(menu->powersWindow, nullptr);
    EXPECT_TRUE(menu->settingsWindow);
    flow.tap(kPowersButton);
    EXPECT_EQ(menu->settingsWindow, nullptr);
    EXPECT_TRUE(menu->powersHelpWindow);
    menu->btnClose(nullptr);
    // Over a level grid: the grid goes and the world selection does not come back.
    flow.tap(kPlayButton);
    flow.tap(kFirstWorld);
    ASSERT_TRUE(menu->levelGridWindow);
    menu->btnModsExplain(nullptr);
    EXPECT_TRUE(menu->powersHelpWindow);
    EXPECT_EQ(menu->levelGridWindow, nullptr);
    EXPECT_EQ(menu->worldSelectWindow, nullptr);
}

TEST_F(PowersMenuTest, ASwitchIsStoredActsInTheNextLevelAndSurvivesARelaunch) {
    launchToMenu([](vorn::Store& store) {
        collectDatapads(store, 5);
        // Powers act only on a level with a stored time. Without this line the switch would still
        // be stored, but the gravity check below would fail.
        store.setInt(SavedKeys::timeLevel(0, 1), 30);
    });
    MainMenu* menu = openPowers();
    // Discards the clicks of the two taps in openPowers().
    MenuFlow::takeEffects();
    flow.tap(switchOf(Power::Invulnerability));
    EXPECT_FALSE(game.store().getBool(SavedKeys::activeMod(Power::Invulnerability))) << "locked";
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{}) << "a locked switch takes no tap";
    flow.tap(switchOf(Power::LowGravity));
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{kClick});
    EXPECT_TRUE(game.store().getBool(SavedKeys::activeMod(Power::LowGravity)));
    ASSERT_TRUE(menu->powersWindow) << "shown again with the new art";
    // The window is read from the menu again after the tap, as the switches are shown anew.
    EXPECT_EQ(shown(itemsOf(menu->powersWindow)[Power::LowGravity]->normalImage()),
              "menu_power_btn_on_1.png");
    flow.tap(kBack);

    // Must come before the level is picked. The fixture is then played as world 0 level 1, the
    // level whose time was stored above.
    MenuLoading::setLevelPath(GameScenario::fixture("fixture_flat.vornlevel"));
    flow.tap(kPlayButton);
    flow.tap(kFirstWorld);
    flow.tap(kFirstLevel);
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_TRUE(game.world()->powers[Power::LowGravity]);
    // Gravity is -700 without the power.
    EXPECT_EQ(game.world()->gravity, -300);

    // Written and flushed when tapped: the next launch reads it, and a second tap switches it off.
    flow.relaunch();
    ASSERT_TRUE(flow.untilMainMenu());
    EXPECT_TRUE(game.store().getBool(SavedKeys::activeMod(Power::LowGravity)));
    // The menu is fetched again, since the earlier pointer belongs to the launch before.
    menu = openPowers();
    EXPECT_EQ(shown(itemsOf(menu->powersWindow)[Power::LowGravity]->normalImage()),
              "menu_power_btn_on_1.png");
    flow.tap(switchOf(Power::LowGravity));
    flow.relaunch();
    EXPECT_FALSE(game.store().getBool(SavedKeys::activeMod(Power::LowGravity)));
}

TEST_F(PowersMenuTest, TheLastSwitchWritesTheLastFlag) {
    launchToMenu([](vorn::Store& store) { collectDatapads(store, 95); });
    openPowers();
    flow.tap(switchOf(Power::Teleport));
    // The key is spelled out so that the stored name itself is checked: the last power has index
    // 17, though its art carries number 18.
    EXPECT_TRUE(game.store().getBool("active_mod_17"));
    for (int i = 0; i < Power::Teleport; ++i)
        EXPECT_FALSE(game.store().getBool(SavedKeys::activeMod(i))) << i;
}

}  // namespace
