// The whole game end to end, headless, as a player goes through it with taps in design coordinates:
// launch, boot screens, main menu, world selection, level grid, a level played to its exit by its
// recorded run, the results, next level or back to the menu, with the store checked after each step.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/support/GameScenario.h"
#include "game/support/MenuFlow.h"

namespace {

constexpr vorn::Vec2 kPlay{215, 130};
constexpr vorn::Vec2 kWorld0{255, 300};
constexpr vorn::Vec2 kWorld1{405, 300};
// The results' buttons once they have risen into place.
constexpr vorn::Vec2 kResultsMenu{475, 100};
constexpr vorn::Vec2 kResultsNext{783, 100};
constexpr int kResultsSettleFrames = 150;  // 2.0 s before they rise, 0.3 s rising, and a little more
constexpr const char* kClick = "button.wav";

class MenuFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vorn::Audio::get().setEffectsVolume(1);
        vorn::Audio::get().clearHistory();
    }

    // The level's progress keys as the store holds them: unlocked, time, datapad.
    struct Progress {
        bool unlocked;
        int time;
        bool datapad;
    };
    Progress progress(int world, int level) {
        vorn::Store& store = game.store();
        return {store.getBool(SavedKeys::unlockedLevel(world, level)),
                store.getInt(SavedKeys::timeLevel(world, level)),
                store.getBool(SavedKeys::datapadLevel(world, level))};
    }

    // The running level reached its exit, and its results have come to rest.
    void finishAndSettle() {
        ASSERT_TRUE(game.world());
        EXPECT_TRUE(game.world()->levelFinished) << "the recorded run reaches the exit";
        game.step(kResultsSettleFrames);
        ASSERT_TRUE(game.scene() && game.scene()->resultsLayer);
        EXPECT_FALSE(game.store().getBool(SavedKeys::isInGame));
    }

    GameScenario game;
    MenuFlow flow{game};
};

TEST_F(MenuFlowTest, FromLaunchThroughTheFirstLevelsOfTheTrainingWorld) {
    flow.launch();
    ASSERT_TRUE(flow.untilMainMenu());
    EXPECT_TRUE(progress(0, 1).unlocked);
    EXPECT_FALSE(progress(0, 2).unlocked);

    // A fresh game: play goes straight into world 0 level 1.
    flow.tap(kPlay);
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuSubLevel::sublevel, 1);
    EXPECT_TRUE(game.store().getBool(SavedKeys::isInGame));
    flow.playLevelReplay("0_1.txt");
    finishAndSettle();
    const Progress first = progress(0, 1);
    EXPECT_GT(first.time, 0);
    EXPECT_TRUE(first.datapad) << "the recorded run takes the datapad on its way";
    EXPECT_TRUE(progress(0, 2).unlocked);
    EXPECT_FALSE(progress(0, 3).unlocked);

    // Next: world 0 level 2, with a click.
    MenuFlow::takeEffects();
    flow.tap(kResultsNext);
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{kClick});
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuLevel::level, 0);
    EXPECT_EQ(MenuSubLevel::sublevel, 2);
    flow.playLevelReplay("0_2.txt");
    finishAndSettle();
    EXPECT_GT(progress(0, 2).time, 0);
    EXPECT_TRUE(progress(0, 2).datapad);
    EXPECT_TRUE(progress(0, 3).unlocked);
    EXPECT_EQ(progress(0, 1).time, first.time) << "what the first level stored stays";

    // Menu: a world 0 level leaves for the plain main menu, silently.
    MenuFlow::takeEffects();
    flow.tap(kResultsMenu);
    ASSERT_TRUE(flow.untilMainMenu());
    EXPECT_FALSE(MenuFlow::menu()->isAWindowOpened()) << "worldToReopen 0 opens nothing";
    EXPECT_EQ(MenuFlow::takeEffects(), std::vector<std::string>{}) << "the results' menu button is silent";

    // Play now opens the world selection; world 0's grid shows what was done.
    flow.tap(kPlay);
    ASSERT_TRUE(MenuFlow::menu()->worldSelectWindow);
    flow.tap(kWorld0);
    ASSERT_TRUE(MenuFlow::menu()->levelGridWindow);
    EXPECT_EQ(MenuLevel::level, 0);
    flow.tap({482, 295});  // level 3
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuSubLevel::sublevel, 3);
    flow.playLevelReplay("0_3.txt");
    finishAndSettle();
    EXPECT_GT(progress(0, 3).time, 0);
    EXPECT_TRUE(progress(0, 4).unlocked);
    flow.tap(kResultsNext);
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuSubLevel::sublevel, 4);
    game.step(30);
    EXPECT_FALSE(game.world()->levelFinished) << "the following level is under way";
    EXPECT_FALSE(progress(0, 5).unlocked);
}

TEST_F(MenuFlowTest, TheResultsMenuButtonReopensTheGridOfTheWorldJustPlayed) {
    // World 1 level 2 is the datapad fixture: right held takes the pad on the way to the exit.
    const std::filesystem::path pack = game.folder() / "pack";
    std::filesystem::create_directories(pack);
    std::filesystem::copy_file(GameScenario::fixture("fixture_datapad.vornlevel"), pack / "1_2.vornlevel");
    vorn::FileUtils::get().setSearchPaths({pack.string(), VORN_TEST_ASSET_DIR});

    flow.launch();
    vorn::Store& store = game.store();
    store.setBool(SavedKeys::unlockedLevel(0, 2), true);
    store.setBool(SavedKeys::unlockedLevel(1, 1), true);
    store.setBool(SavedKeys::unlockedLevel(1, 2), true);
    ASSERT_TRUE(flow.untilMainMenu());
    flow.tap(kPlay);
    flow.tap(kWorld1);
    ASSERT_TRUE(MenuFlow::menu()->levelGridWindow);
    flow.tap({296, 487});  // level 2
    ASSERT_TRUE(flow.untilLevel());
    EXPECT_EQ(MenuLevel::level, 1);
    EXPECT_EQ(MenuSubLevel::sublevel, 2);
    EXPECT_FALSE(progress(1, 2).datapad);
    flow.play("1 key down 39\n400 key up 39\n");
    finishAndSettle();
    const Progress done = progress(1, 2);
    EXPECT_TRUE(done.datapad);
    EXPECT_GT(done.time, 0);
    EXPECT_TRUE(progress(1, 3).unlocked);
    EXPECT_FALSE(progress(1, 4).unlocked);

    flow.tap(kResultsMenu);
    ASSERT_TRUE(flow.untilMainMenu());
    MainMenu* menu = MenuFlow::menu();
    ASSERT_TRUE(menu->levelGridWindow) << "the grid of world 1 reopens";
    EXPECT_EQ(menu->worldSelectWindow, nullptr);
    EXPECT_EQ(MenuLevel::level, 1);
    // The grid shows the pad collected and level 3 open; the back key goes to the world selection.
    flow.back();
    EXPECT_TRUE(menu->worldSelectWindow);

    // A second launch keeps it all.
    flow.relaunch();
    ASSERT_TRUE(flow.untilMainMenu());
    const Progress kept = progress(1, 2);
    EXPECT_TRUE(kept.datapad);
    EXPECT_EQ(kept.time, done.time);
    EXPECT_TRUE(progress(1, 3).unlocked);
}

}  // namespace
