// The boot screens and the main menu as a player meets them: launched headless on a real save and the
// default pack, driven by taps in design coordinates and the back key.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameScene.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuIntro.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/support/GameScenario.h"
#include "game/support/MenuFlow.h"
#include "game/support/MenuWindows.h"
#include "game/util/Achievements.h"
#include "game/util/GameService.h"
#include "game/util/Utilities.h"

namespace {

// Tap points in the 960 by 640 design space, with y growing upward. The taps go through MenuFlow,
// so they hold for whatever size the window has.
constexpr vorn::Vec2 kPlay{215, 130};
constexpr vorn::Vec2 kSettings{745, 130};
// Does double duty: the point tapped to close a window and the position the level grid's back
// button is checked against.
constexpr vorn::Vec2 kBack{480, 82};
// Where the back button and the powers button beneath it overlap.
constexpr vorn::Vec2 kBackOverPowers{480, 100};
// The three settings rows lie 90 points apart in one column, so the toggles share their x.
constexpr vorn::Vec2 kSoundToggle{757, 465};
constexpr vorn::Vec2 kMusicToggle{757, 375};
constexpr vorn::Vec2 kSizeToggle{757, 285};
// Indexed by world number and 150 points apart. Used both as tap points and as the exact positions
// the world buttons must have, so moving a button in the menu means changing this table.
constexpr vorn::Vec2 kWorldButton[] = {{255, 300}, {405, 300}, {555, 300}, {705, 300}};
constexpr const char* kClick = "button.wav";

// The sprites of a window outside its menu, by position: the level numbers sit on their buttons.
std::string numberAt(vorn::Node* window, vorn::Vec2 at) {
    // Both the z order and the exact position must match, since a window's children also include
    // its menu and other sprites. With no match the result is an empty string, which then fails
    // the caller's comparison instead of crashing.
    for (const auto& child : window->children())
        if (child->zOrder() == MainMenu::kWindowTitleZ && child->position() == at) return shown(child.get());
    return "";
}

// Gives each test its own game and menu driver. Tests normally call launchToMenu, then alternate
// taps with MenuFlow::takeEffects. Taking the effects also empties the record, so every comparison
// covers just what happened since the previous take, and a test discards the sounds it does not
// care about by calling it without using the result.
class MainMenuTest : public ::testing::Test {
  protected:
    // Audio is shared by the whole process, so what one test leaves behind reaches the next. The
    // sound-off test, for one, ends with the effects volume at zero, which would silence the
    // clicks expected elsewhere.
    void SetUp() override {
        vorn::Audio::get().setEffectsVolume(1);
        vorn::Audio::get().clearHistory();
    }
    // A launch on a save in which world 0 level 1 is finished, so that play opens the world selection,
    // and whatever `progress` writes after the first run's defaults.
    void launchToMenu(bool firstLevelDone = true, const std::function<void(vorn::Store&)>& progress = {}) {
        // The launch has to come first because it writes the first run's defaults; the unlocks are
        // then laid over them, before the main menu is reached and reads the save.
        flow.launch();
        if (firstLevelDone) game.store().setBool(SavedKeys::unlockedLevel(0, 2), true);
        if (progress) progress(game.store());
        ASSERT_TRUE(flow.untilMainMenu());
        // Discards the impacts of the intro, so that a test's first look at the effects shows just
        // its own taps.
        MenuFlow::takeEffects();
    }

    // Must stay declared before flow, which is built from it: members are constructed in the order
    // of their declaration.
    GameScenario game;
    MenuFlow flow{game};
};

// Steps the boot one frame at a time and notes the frame of every sound, then compares the
// distances from the intro's first frame with the delays MenuIntro declares, at 60 frames a
// second.
TEST_F(MainMenuTest, BootScreensPlayTheirImpactsOnTimeThenFadeToTheMenuWithItsMusic) {
    flow.launch();
    vorn::Director& director = vorn::Director::get();
    EXPECT_FALSE(game.store().getBool(SavedKeys::isInGame));
    // The intro enters after PreIntro's 0.05 s (three frames, the replacement taking effect on the
    // fourth); the impacts fall 0.5, 1.0 and 1.5 s later.
    int introFrame = -1;
    std::vector<std::pair<int, std::string>> impacts;
    // Ends as soon as a menu exists. The 200 frames, about 3.3 s, are a bound that keeps a stuck
    // boot from looping forever; the checks below then fail.
    for (int frame = 1; frame <= 200 && !MenuFlow::menu(); ++frame) {
        director.step(1);
        // The test for introFrame comes first, so the scene's children are looked at just until
        // the intro is found, and later frames cannot overwrite the number.
        if (introFrame < 0 && dynamic_cast<MenuIntro*>(director.runningScene()->children().front().get()))
            introFrame = frame;
        for (const std::string& effect : MenuFlow::takeEffects()) impacts.emplace_back(frame, effect);
    }
    ASSERT_GT(introFrame, 0);
    // 0.05 s is three frames and the replacement shows on the fourth, which leaves one frame to
    // spare.
    EXPECT_LE(introFrame, 5);
    ASSERT_EQ(impacts.size(), 3u);
    const char* expected[] = {"hit1.wav", "hit1.wav", "hit2.wav"};
    const float at[] = {MenuIntro::kSound1Delay, MenuIntro::kSound2Delay, MenuIntro::kSound3Delay};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(impacts[i].second, expected[i]);
        // For example, the first impact at 0.5 s is due 30 frames after the intro, give or take
        // one and a half frames for rounding.
        EXPECT_NEAR(impacts[i].first - introFrame, at[i] * 60, 1.5) << "impact " << i;
    }
    ASSERT_TRUE(MenuFlow::menu());
    // The menu appears halfway through the fade, hence half of its duration. introFrame was
    // counted by the loop above, so subtracting it works because the director's own count starts
    // with the launch.
    EXPECT_NEAR(int(director.frameCount()) - introFrame,
                (MenuIntro::kDuration + MenuIntro::kFadeDuration / 2) * 60, 2);
    ASSERT_TRUE(flow.untilMainMenu());
    EXPECT_TRUE(vorn::Audio::get().isMusicPlaying());
    EXPECT_FLOAT_EQ(vorn::Audio::get().musicVolume(), 0.25f);
}

// Passing false leaves world 0 level 2 locked, the state in which play skips the world selection.
TEST_F(MainMenuTest, OnAFreshGamePlayGoesStraightIntoTheFirstLevelWithoutAClick) {
    launchToMenu(false);
    flow.tap(kPlay);
    // The menu may already have been replaced by now, leaving no layer to ask. In that case the
    // expression yields null too, which equally means that no world selection opened.
    EXPECT_EQ(MainMenu::layer ? MainMenu::layer->worldSelectWindow : nullptr, nullptr);
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuLevel::level, 0);
    EXPECT_EQ(MenuSubLevel::sublevel, 1);
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{}) << "no click on the way in";
}

// A world opens through the flag of its first level: setting the one for world 1 level 1 opens
// world 1, while worlds 2 and 3 have none and stay locked.
TEST_F(MainMenuTest, WorldSelectionShowsLockedWorldsThatIgnoreTaps) {
    launchToMenu(true, [](vorn::Store& store) { store.setBool(SavedKeys::unlockedLevel(1, 1), true); });
    flow.tap(kPlay);
    MainMenu* menu = MenuFlow::menu();
    ASSERT_TRUE(menu && menu->worldSelectWindow);
    // One click for the play button. Taking it here also means the empty list at the end speaks
    // for the tap on the locked world alone.
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{kClick});
    std::vector<vorn::MenuItemSprite*> items = itemsOf(menu->worldSelectWindow);
    ASSERT_EQ(items.size(), 5u) << "the back button, then the four worlds";
    const struct {
        bool open;
        const char* normal;
    } worlds[] = {{true, "menulevelselect_level_0_normal.png"},
                  {true, "menulevelselect_level_1_normal.png"},
                  {false, "menulevelselect_level_2_locked.png"},
                  {false, "menulevelselect_level_3_locked.png"}};
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        // The back button holds index 0, so world w is at w + 1: world 3 is the fifth and last
        // item.
        vorn::MenuItemSprite* item = items[size_t(w) + 1];
        EXPECT_EQ(item->tag(), w);
        EXPECT_EQ(item->isEnabled(), worlds[w].open);
        EXPECT_EQ(shown(item->normalImage()), worlds[w].normal);
        EXPECT_EQ(item->position(), kWorldButton[w]);
        EXPECT_FLOAT_EQ(item->scale(), 0.75f);
    }
    flow.tap(kWorldButton[2]);
    EXPECT_TRUE(menu->worldSelectWindow) << "a locked world ignores the tap";
    EXPECT_EQ(menu->levelGridWindow, nullptr);
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{});
}

// The grid has six columns 123 points apart from x 173 and rows 80 points apart going down from y
// 487. Level 9 is the third in the second row: 173 + 2 * 123 = 419 and 487 - 80 = 407.
TEST_F(MainMenuTest, LevelGridShowsLocksDatapadsAndNumbersInItsPageLayout) {
    launchToMenu(true, [](vorn::Store& store) {
        for (int l = 1; l <= 7; ++l) store.setBool(SavedKeys::unlockedLevel(1, l), true);
        store.setBool(SavedKeys::datapadLevel(1, 2), true);
        store.setBool(SavedKeys::datapadLevel(1, 9), true);  // collected on a level still locked
    });
    flow.tap(kPlay);
    flow.tap(kWorldButton[1]);
    MainMenu* menu = MenuFlow::menu();
    ASSERT_TRUE(menu && menu->levelGridWindow);
    EXPECT_EQ(menu->worldSelectWindow, nullptr);
    EXPECT_EQ(MenuLevel::level, 1);
    std::vector<vorn::MenuItemSprite*> items = itemsOf(menu->levelGridWindow);
    ASSERT_EQ(items.size(), 31u) << "30 levels, then the back button";
    // Picks the first levels, the end of one row and the start of the next, the border between
    // open and locked, and the last level. Level 9 shows that a lock hides a collected datapad.
    const struct {
        int level;
        vorn::Vec2 at;
        bool enabled;
        const char* normal;
        const char* number;
    } cases[] = {
        {1, {173, 487}, true, "menulevelselect_btn_normal.png", "menulevelselect_numbers_on_1.png"},
        {2, {296, 487}, true, "menulevelselect_btn_datapad.png", "menulevelselect_numbers_on_2.png"},
        {6, {788, 487}, true, "menulevelselect_btn_normal.png", "menulevelselect_numbers_on_6.png"},
        {7, {173, 407}, true, "menulevelselect_btn_normal.png", "menulevelselect_numbers_on_7.png"},
        {8, {296, 407}, false, "menulevelselect_btn_locked.png", "menulevelselect_numbers_off_8.png"},
        {9, {419, 407}, false, "menulevelselect_btn_locked.png", "menulevelselect_numbers_off_9.png"},
        {30, {788, 167}, false, "menulevelselect_btn_locked.png", "menulevelselect_numbers_off_30.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Here the levels come first and the back button last, so level n is at n - 1, unlike in
        // the world selection.
        vorn::MenuItemSprite* item = items[size_t(c.level) - 1];
        EXPECT_EQ(item->tag(), c.level);
        EXPECT_EQ(item->position(), c.at);
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(shown(item->normalImage()), c.normal);
        // The number is a sprite of its own, placed exactly on its button, and changes between its
        // on and off pictures with the lock.
        EXPECT_EQ(numberAt(menu->levelGridWindow, c.at), c.number);
    }
    EXPECT_EQ(shown(items[1]->selectedImage()), "menulevelselect_btn_datapad_pressed.png");
    EXPECT_EQ(items[30]->position(), kBack);

    // World 0: five big buttons in one row.
    flow.back();
    // The back key above has reopened the world selection, so its buttons can be tapped again.
    flow.tap(kWorldButton[0]);
    ASSERT_TRUE(menu->levelGridWindow);
    // Read again, because the pointers collected earlier belong to the grid that has been closed.
    items = itemsOf(menu->levelGridWindow);
    ASSERT_EQ(items.size(), 6u);
    const float row[] = {176, 329, 482, 635, 788};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(items[size_t(n) - 1]->position(), vorn::Vec2(row[n - 1], 295));
    EXPECT_EQ(shown(items[0]->normalImage()), "menulevelselect_btn_normal_big.png");
    // Level 3 is locked since launchToMenu unlocks no further than level 2 of this world.
    EXPECT_EQ(shown(items[2]->normalImage()), "menulevelselect_btn_locked_big.png");
}

TEST_F(MainMenuTest, ChoosingALevelLoadsItWithoutReopeningTheWorldSelection) {
    launchToMenu();
    flow.tap(kPlay);
    flow.tap(kWorldButton[0]);
    // Drops the clicks of the two taps that led here, so that the single click checked below
    // belongs to level 1.
    MenuFlow::takeEffects();
    MainMenu* menu = MenuFlow::menu();
    ASSERT_TRUE(menu && menu->levelGridWindow);
    // Names the level file outright, so the test does not depend on which levels the pack holds.
    // It has to be set before the tap that starts loading.
    MenuLoading::setLevelPath(GameScenario::fixture("fixture_flat.vornlevel"));
    // Tapping level 3 (locked) does nothing; level 1 starts.
    flow.tap({482, 295});
    EXPECT_TRUE(menu->levelGridWindow);
    vorn::RefPtr<MainMenu> keep(menu);  // past the scene's replacement
    flow.tap({176, 295});
    EXPECT_EQ(keep->levelGridWindow, nullptr);
    EXPECT_EQ(keep->worldSelectWindow, nullptr) << "closed from code, the grid does not reopen the worlds";
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{kClick});
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuLevel::level, 0);
    EXPECT_EQ(MenuSubLevel::sublevel, 1);
}

// Each press closes one window: the grid gives way to the world selection, the world selection to
// the bare menu, and just the press after that ends the game.
TEST_F(MainMenuTest, TheBackKeyWalksBackFromTheGridToTheWorldsToTheMenuThenQuits) {
    launchToMenu();
    flow.tap(kPlay);
    flow.tap(kWorldButton[0]);
    MainMenu* menu = MenuFlow::menu();
    ASSERT_TRUE(menu && menu->levelGridWindow);
    MenuFlow::takeEffects();
    flow.back();
    EXPECT_EQ(menu->levelGridWindow, nullptr);
    EXPECT_TRUE(menu->worldSelectWindow) << "from a grid back to the world selection";
    flow.press(vorn::keys::kEscape);  // Escape walks back as the back key does
    EXPECT_FALSE(menu->isAWindowOpened());
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{}) << "the back key is silent";
    // Checked before the last press, to show that closing the final window does not end the game
    // by itself.
    EXPECT_FALSE(vorn::Director::get().hasEnded());
    flow.back();
    EXPECT_TRUE(vorn::Director::get().hasEnded()) << "with nothing open the back key ends the game";
}

TEST_F(MainMenuTest, AWindowsButtonTakesTheTapOverTheMenuButtonBeneathIt) {
    launchToMenu();
    flow.tap(kPlay);
    MainMenu* menu = MenuFlow::menu();
    ASSERT_TRUE(menu && menu->worldSelectWindow);
    MenuFlow::takeEffects();
    // The point lies 18 above the centre of the back button, inside both buttons. The tap must go
    // to the window's button and not reach the menu below.
    flow.tap(kBackOverPowers);
    EXPECT_FALSE(menu->isAWindowOpened()) << "the back button, not the powers button, got the tap";
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{kClick});
    // The back button of a grid, over the powers button: back to the world selection.
    flow.tap(kPlay);
    // The same overlap one window deeper, where the back button leads to the world selection and
    // not to the menu.
    flow.tap(kWorldButton[0]);
    flow.tap(kBackOverPowers);
    EXPECT_TRUE(menu->worldSelectWindow);
    EXPECT_EQ(menu->levelGridWindow, nullptr);
}

TEST_F(MainMenuTest, PlayAndSettingsDoNothingWhileAWindowIsOpen) {
    launchToMenu();
    flow.tap(kSettings);
    MainMenu* menu = MenuFlow::menu();
    ASSERT_TRUE(menu && menu->settingsWindow);
    // Remembered so that the check after the taps can compare the window itself, not merely that
    // some settings window is open.
    vorn::Layer* settings = menu->settingsWindow;
    MenuFlow::takeEffects();
    flow.tap({215, 160});  // the play button above the panel's rows
    flow.tap({745, 160});
    EXPECT_EQ(menu->settingsWindow, settings);
    EXPECT_EQ(menu->worldSelectWindow, nullptr);
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{});
}

// Three levels of world 0 are open and level 1 has a time, so Enter must choose level 2. No level
// of another world is unlocked here, which makes world 0 the furthest open one.
TEST_F(MainMenuTest, EnterTapsTheDefaultButtonOfWhatIsOpen) {
    launchToMenu(true, [](vorn::Store& store) {
        for (int l = 1; l <= 3; ++l) store.setBool(SavedKeys::unlockedLevel(0, l), true);
        store.setInt(SavedKeys::timeLevel(0, 1), 20);
    });
    MainMenu* menu = MenuFlow::menu();
    flow.press(vorn::keys::kReturn);
    ASSERT_TRUE(menu->worldSelectWindow) << "the play button";
    flow.press(vorn::keys::kReturn);
    ASSERT_TRUE(menu->levelGridWindow) << "the furthest open world";
    EXPECT_EQ(MenuLevel::level, 0);
    MenuLoading::setLevelPath(GameScenario::fixture("fixture_flat.vornlevel"));
    flow.press(vorn::keys::kReturn);
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuSubLevel::sublevel, 2) << "the first open level without a time";
}

// The requests are fields set on a menu scene after it is created and before the director enters
// it. A worldToReopen of 0 asks for no grid, so the first case opens nothing and the third gets
// just the world selection.
TEST_F(MainMenuTest, EntryRequestsOpenAWorldsGridOrTheWorldSelectionSilently) {
    launchToMenu();
    game.store().setBool(SavedKeys::unlockedLevel(2, 1), true);
    const struct {
        int world;
        bool worlds;
        bool grid, selection;
    } cases[] = {{0, false, false, false}, {2, false, true, false}, {0, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        vorn::RefPtr<vorn::Scene> scene = MainMenu::scene();
        MainMenu::from(scene.get())->worldToReopen = c.world;
        MainMenu::from(scene.get())->openWorldSelect = c.worlds;
        vorn::Director::get().replaceScene(scene.get());
        // A replacement takes effect on a later frame, so the new menu has to be stepped in before
        // it is looked up.
        game.step(2);
        MainMenu* menu = MenuFlow::menu();
        ASSERT_EQ(menu, MainMenu::from(scene.get()));
        EXPECT_EQ(menu->levelGridWindow != nullptr, c.grid);
        EXPECT_EQ(menu->worldSelectWindow != nullptr, c.selection);
        if (c.grid) {
            EXPECT_EQ(MenuLevel::level, c.world);
        }
        EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{});
    }
}

// Every report, in order.
struct RecordingService : GameService {
    std::vector<std::string> achievements;
    // The identifier arrives as a view, so it is copied into a string that stays valid after the
    // call.
    void reportAchievement(std::string_view identifier) override { achievements.emplace_back(identifier); }
    void reportScore(std::string_view, int) override {}
};

// Starts the size at 4 so that three taps pass the wrap: 4 to 5, 5 to 1, 1 to 2. The final 2 is
// then what the relaunched game must read back.
TEST_F(MainMenuTest, SettingsSurviveARelaunchAndTheControlSizeCycles) {
    RecordingService service;
    Utilities::setGameService(&service);
    launchToMenu();
    vorn::Store& store = game.store();
    // Written after the launch, as the first run's defaults would otherwise replace it.
    store.setInt(SavedKeys::buttonSize, 4);
    flow.tap(kSettings);
    flow.tap(kMusicToggle);
    EXPECT_FALSE(store.getBool(SavedKeys::settingsMusic));
    EXPECT_FALSE(vorn::Audio::get().isMusicPlaying());
    flow.tap(kSizeToggle);
    EXPECT_EQ(store.getInt(SavedKeys::buttonSize), 5);
    flow.tap(kSizeToggle);
    EXPECT_EQ(store.getInt(SavedKeys::buttonSize), 1) << "5 wraps to 1";
    flow.tap(kSizeToggle);
    EXPECT_EQ(service.achievements, std::vector<std::string>(3, ACH_CHANGE_BUTTON_SIZE)) << "on every change";
    // The service is a local of this test, so it is taken out of Utilities before the test ends
    // and the pointer goes stale.
    Utilities::setGameService(nullptr);
    flow.tap(kSoundToggle);
    EXPECT_FALSE(store.getBool(SavedKeys::settingsSound));

    flow.relaunch();
    ASSERT_TRUE(flow.untilMainMenu());
    // Asks the game for its store afresh, instead of using the reference taken before the
    // relaunch.
    EXPECT_FALSE(game.store().getBool(SavedKeys::settingsSound));
    EXPECT_FALSE(game.store().getBool(SavedKeys::settingsMusic));
    EXPECT_EQ(game.store().getInt(SavedKeys::buttonSize), 2);
    EXPECT_FALSE(vorn::Audio::get().isMusicPlaying()) << "music off stays off";
    flow.tap(kSettings);
    MainMenu* menu = MenuFlow::menu();
    ASSERT_TRUE(menu->settingsWindow);
    std::vector<vorn::MenuItemSprite*> items = itemsOf(menu->settingsWindow);
    ASSERT_EQ(items.size(), 4u);
    // Both toggles were switched off before the relaunch, so the pictures must follow the saved
    // values and not the defaults.
    EXPECT_EQ(shown(items[0]->normalImage()), "menusettings_btn_off.png");
    EXPECT_EQ(shown(items[0]->selectedImage()), "menusettings_btn_on.png") << "pressing previews the change";
    EXPECT_EQ(shown(items[1]->normalImage()), "menusettings_btn_off.png");
    EXPECT_EQ(shown(items[2]->normalImage()), "menusettings_controls_2.png");
    EXPECT_EQ(shown(items[2]->selectedImage()), "menusettings_controls_p_2.png");
}

TEST_F(MainMenuTest, SoundOffKeepsEveryEffectSilentClicksIncludedUntilItIsTurnedOn) {
    // Does not use launchToMenu, which discards the effects of the boot and would hide a sound
    // from the intro.
    flow.launch();
    game.store().setBool(SavedKeys::settingsSound, false);  // before the intro enters
    game.store().setBool(SavedKeys::unlockedLevel(0, 2), true);
    ASSERT_TRUE(flow.untilMainMenu());
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{}) << "a silent intro";
    EXPECT_EQ(vorn::Audio::get().effectsVolume(), 0.0f);
    // Opens the worlds and a grid, goes back twice, then opens the settings and changes the size,
    // so that buttons of the menu and of all three windows are tapped.
    flow.tap(kPlay);
    flow.tap(kWorldButton[0]);
    flow.tap(kBack);
    flow.tap(kBack);
    flow.tap(kSettings);
    flow.tap(kSizeToggle);
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{}) << "no click anywhere";
    // The new setting applies before the tap's own click plays, so switching on is heard and
    // switching off is not.
    flow.tap(kSoundToggle);
    EXPECT_TRUE(game.store().getBool(SavedKeys::settingsSound));
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{kClick}) << "turning sound on is heard";
    flow.tap(kSoundToggle);
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{}) << "turning it off is not";

    // Nor does a level make a sound: jumps, steps and landings stay silent.
    flow.tap(kBack);
    flow.tap(kPlay);
    flow.tap(kWorldButton[0]);
    MenuLoading::setLevelPath(GameScenario::fixture("fixture_flat.vornlevel"));
    flow.tap({176, 295});
    ASSERT_TRUE(flow.untilLevel());
    // Drops anything recorded on the way in, so the check below is about play itself.
    MenuFlow::takeEffects();
    // The script holds two keys down from 1 to 120.
    flow.play("1 key down 39\n1 key down 38\n120 key up 38\n120 key up 39\n", 60);
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{});
}

TEST_F(MainMenuTest, ALevelThatCannotBeLoadedLeadsBackToItsWorldsGrid) {
    // A level file that is not there (the pack fills up, so the file is named outright): choosing the
    // level must not leave the player on the loading screen.
    const std::string missing = GameScenario::fixture("no_such_level.vornlevel");
    // Guards the premise: if a fixture of this name were ever added, the level would load and the
    // test would no longer cover the failure.
    ASSERT_FALSE(std::filesystem::exists(missing));
    launchToMenu(true, [](vorn::Store& store) { store.setBool(SavedKeys::unlockedLevel(3, 1), true); });
    MenuLoading::setLevelPath(missing);
    // The failure is expected, so its message is kept off the console. The log history still
    // records it, as the last check needs.
    vorn::setLogEcho(false);
    flow.tap(kPlay);
    flow.tap(kWorldButton[3]);
    flow.tap({173, 487});
    game.step(5);
    // Restored before the next ASSERT, which could leave the test early and keep the echo off for
    // the tests that follow.
    vorn::setLogEcho(true);
    ASSERT_TRUE(flow.untilMainMenu());
    EXPECT_TRUE(MenuFlow::menu()->levelGridWindow);
    // The player returns to the grid of the world just chosen, world 3, not to the world selection
    // or a default world.
    EXPECT_EQ(MenuLevel::level, 3);
    EXPECT_TRUE(vorn::logContains("no_such_level.vornlevel"));
}

// Looks up the names directly without launching the menu, and uses EXPECT so that one run reports
// all the missing names, not just the first.
TEST(MenuArt, EveryImageAndSoundTheScreensNameIsInTheDefaultPack) {
    GameScenario game;
    // The sheets are loaded first, because images packed in them can be found by name in the frame
    // cache and not as files.
    for (const char* sheet : {"blocks01.plist", "blocks02.plist", "gameover.plist"})
        vorn::SpriteFrameCache::get().addSpriteFramesWithFile(sheet);
    std::vector<std::string> names = {"intro_bg.png",
                                      "over_bg.png",
                                      "mainmenu_logo.png",
                                      "mainmenu_bg_top.png",
                                      "bgt_1_1.png",
                                      "bg_1_1.png",
                                      "mainmenu_btn_play.png",
                                      "mainmenu_btn_play_pressed.png",
                                      "mainmenu_btn_shop.png",
                                      "mainmenu_btn_shop_pressed.png",
                                      "mainmenu_btn_settings.png",
                                      "mainmenu_btn_settings_pressed.png",
                                      "menulevelselect_btn_back.png",
                                      "menulevelselect_btn_back_pressed.png",
                                      "menusettings_title.png",
                                      "menusettings_sound.png",
                                      "menusettings_music.png",
                                      "menusettings_buttons.png",
                                      "menusettings_btn_on.png",
                                      "menusettings_btn_off.png",
                                      "menulevelselect_select_world.png",
                                      "menulevelselect_btn_locked_big.png",
                                      "menulevelselect_btn_datapad_big.png",
                                      "menulevelselect_btn_datapad_pressed_big.png",
                                      "menulevelselect_btn_normal_big.png",
                                      "menulevelselect_btn_pressed_big.png",
                                      "menulevelselect_btn_locked.png",
                                      "menulevelselect_btn_datapad.png",
                                      "menulevelselect_btn_datapad_pressed.png",
                                      "menulevelselect_btn_normal.png",
                                      "menulevelselect_btn_pressed.png",
                                      "button.wav",
                                      "hit1.wav",
                                      "hit2.wav",
                                      "music_menu.mp3"};
    for (int n = 1; n <= 4; ++n) names.push_back(Utilities::append("intro_", n, ".png"));
    for (int n = 1; n <= 5; ++n) {
        names.push_back(Utilities::append("menusettings_controls_", n, ".png"));
        names.push_back(Utilities::append("menusettings_controls_p_", n, ".png"));
    }
    for (int w = 0; w < 4; ++w) {
        const std::string prefix = Utilities::append("menulevelselect_level_", w, "_");
        names.push_back(prefix + "normal.png");
        names.push_back(prefix + "pressed.png");
        // World 0 has no locked picture to look for.
        if (w > 0) names.push_back(prefix + "locked.png");
        names.push_back(Utilities::append("menulevelselect_title_", w, ".png"));
    }
    for (int n = 1; n <= 30; ++n) {
        names.push_back(Utilities::append("menulevelselect_numbers_on_", n, ".png"));
        names.push_back(Utilities::append("menulevelselect_numbers_off_", n, ".png"));
    }
    for (const std::string& name : names) {
        // Either place will do: a name may be a frame of a loaded sheet or a file of its own, as
        // the sounds are.
        EXPECT_TRUE(vorn::SpriteFrameCache::get().spriteFrameByName(name) ||
                    vorn::FileUtils::get().exists(name))
            << name;
    }
    EXPECT_TRUE(vorn::AnimationCache::get().animationByName("intro")) << "the intro's logo animation";
}

TEST_F(MainMenuTest, TheBackdropsScrollLeftAndJumpBackEachTimeRound) {
    launchToMenu();
    MainMenu* menu = MenuFlow::menu();
    // The two backdrops are the menu's first children: the far one scrolls 2048 points in 128 s, the
    // near one in 64 s.
    auto* far = dynamic_cast<vorn::Sprite*>(menu->children()[0].get());
    // Found by position among the children, so adding something before the backdrops in the menu
    // breaks these lookups.
    auto* near = dynamic_cast<vorn::Sprite*>(menu->children()[1].get());
    ASSERT_TRUE(far && near);
    const float startFar = far->position().x, startNear = near->position().x;
    // Some frames have passed since the menu began scrolling. At 16 points a second, the 20 points
    // allowed cover 1.25 s.
    EXPECT_NEAR(startFar, -1024, 20);
    EXPECT_EQ(near->position().y, 72);
    EXPECT_EQ(near->anchorPoint(), vorn::Vec2(0, 1));
    // 70 s lies between the two periods. The far backdrop is still on its first pass, 2048 * 70 /
    // 128 = 1120 points along, while the near one has jumped back after 64 s and moved 6 s more,
    // 192 points.
    game.step(70 * 60);
    EXPECT_NEAR(far->position().x, startFar - 2048 * 70 / 128.0f, 4);
    EXPECT_NEAR(near->position().x, startNear - 2048 * 6 / 64.0f, 4) << "once round and back";
    EXPECT_EQ(far->color(), (vorn::Color3B{227, 227, 255}));
}

// The window is wider than the design's shape, so the height decides the scale: 600 / 640 =
// 0.9375. The menu is then 900 wide, and half of the remaining 380 puts its left edge at 190.
TEST_F(MainMenuTest, AResizedWindowRefitsTheMenuAndItsButtonsStillTakeTheirTaps) {
    launchToMenu();
    vorn::Director::get().setWindowSize(vorn::Size(1280, 600));
    game.step(1);
    MainMenu* menu = MenuFlow::menu();
    EXPECT_FLOAT_EQ(menu->scale(), 600.0f / 640);
    EXPECT_EQ(menu->position(), vorn::Vec2((1280 - 960 * 600.0f / 640) / 2, 0));
    // The tap is still given in design coordinates, so it lands just if the touch conversion
    // follows the new scale and offset.
    flow.tap(kPlay);
    EXPECT_TRUE(menu->worldSelectWindow);
}

// The first arrow in a window just shows the focus on the default button; later ones move it. Each
// sequence of keys below therefore has one press more than the steps it takes.
TEST_F(MainMenuTest, TheArrowsMoveTheFocusThatEnterTaps) {
    launchToMenu(true, [](vorn::Store& store) {
        for (int l = 1; l <= 8; ++l) store.setBool(SavedKeys::unlockedLevel(1, l), true);
    });
    MainMenu* menu = MenuFlow::menu();
    flow.press(vorn::keys::kRight);  // shows the focus on play
    flow.press(vorn::keys::kRight);
    flow.press(vorn::keys::kRight);
    flow.press(vorn::keys::kReturn);
    EXPECT_TRUE(menu->settingsWindow) << "play, then powers, then settings";
    flow.press(vorn::keys::kEscape);
    // Enter opens the worlds, so after the settings close the focus is on play again and not where
    // the arrows left it.
    flow.press(vorn::keys::kReturn);
    ASSERT_TRUE(menu->worldSelectWindow);
    std::vector<vorn::MenuItemSprite*> items = itemsOf(menu->worldSelectWindow);
    vorn::MenuItemSprite* world0 = items[1];
    vorn::MenuItemSprite* world1 = items[2];
    // World 1 is the default here, being the furthest open world, yet it looks unpressed until an
    // arrow key arrives.
    EXPECT_FALSE(world1->isSelected()) << "the default is not shown pressed before an arrow is used";
    flow.press(vorn::keys::kRight);
    EXPECT_TRUE(world1->isSelected());
    flow.press(vorn::keys::kRight);  // worlds 2 and 3 are locked: the focus stays
    EXPECT_TRUE(world1->isSelected());
    flow.press(vorn::keys::kLeft);
    EXPECT_TRUE(world0->isSelected());
    EXPECT_FALSE(world1->isSelected());
    flow.press(vorn::keys::kRight);
    flow.press(vorn::keys::kReturn);
    ASSERT_TRUE(menu->levelGridWindow);
    EXPECT_EQ(MenuLevel::level, 1);
    // From level 1 (the first without a time) down a row to 7, then right to 8.
    flow.press(vorn::keys::kDown);
    // The press before this one revealed the focus on level 1; this one moves it down a row of
    // six, to level 7.
    flow.press(vorn::keys::kDown);
    flow.press(vorn::keys::kRight);
    MenuLoading::setLevelPath(GameScenario::fixture("fixture_flat.vornlevel"));
    flow.press(vorn::keys::kReturn);
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuSubLevel::sublevel, 8);
}

}  // namespace
