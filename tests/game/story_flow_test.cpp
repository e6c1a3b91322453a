// The story told across the end of the training world, as a player meets it: world 0 level 5 chosen in
// the menus and finished, its results, the comic that opens world 1 swiped through page by page, and
// world 1 level 1 starting from it, with the store's keys after each step.
//
// World 0 level 5 is played by its recorded run, the dragon's fight included. The pack has no world 1
// level 1 yet, so a fixture stands in for it, found first on the search path.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/scene/TransitionFade.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/menus/MenuComic.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/support/GameScenario.h"
#include "game/support/MenuFlow.h"

namespace {

constexpr vorn::Vec2 kPlay{215, 130};
constexpr vorn::Vec2 kTrainingWorld{255, 300};
constexpr vorn::Vec2 kTrainingLevel5{176 + 153 * 4, 295};
constexpr vorn::Vec2 kResultsNext{783, 100};

TEST(StoryFlowTest, TheEndOfTheTrainingWorldTellsWorldOnesComicAndStartsItsFirstLevel) {
    GameScenario game;
    std::filesystem::copy_file(GameScenario::fixture("fixture_walls.vornlevel"),
                               game.folder() / "1_1.vornlevel");
    std::vector<std::string> paths = vorn::FileUtils::get().searchPaths();
    paths.insert(paths.begin(), game.folder().string());
    vorn::FileUtils::get().setSearchPaths(paths);

    MenuFlow flow(game);
    flow.launch();
    for (int l = 1; l <= 5; ++l) game.store().setBool(SavedKeys::unlockedLevel(0, l), true);
    ASSERT_TRUE(flow.untilMainMenu());
    flow.tap(kPlay);
    flow.tap(kTrainingWorld);
    flow.tap(kTrainingLevel5);
    ASSERT_TRUE(flow.untilLevel());
    ASSERT_EQ(MenuLevel::level * 100 + MenuSubLevel::sublevel, 5) << "the pack's world 0 level 5";
    GameLayer* level = game.world();
    ASSERT_FALSE(level->terrainTiles.empty());

    flow.playLevelReplay("0_5.txt", 5);
    ASSERT_TRUE(level->levelFinished);
    EXPECT_NEAR(game.store().getInt(SavedKeys::timeLevel(0, 5)), 17, 1) << "the exit at about frame 1050";
    EXPECT_TRUE(game.store().getBool(SavedKeys::unlockedLevel(1, 1)));

    // The results at rest, then on: whatever is pressed, the story goes on in world 1's comic.
    game.stepSeconds(2.5f);
    flow.tap(kResultsNext);
    game.stepSeconds(0.2f);
    MenuComic* comic = MenuComic::getLayer();
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->pageCount, 6);
    EXPECT_TRUE(comic->fingerHint);
    EXPECT_EQ(MenuLevel::level * 100 + MenuSubLevel::sublevel, 101);
    vorn::Scene* comicScene = vorn::Director::get().runningScene();

    // Six swipes to the left, each 340 design points of finger (595 of strip), one a second.
    std::string swipes;
    for (int page = 0; page < 6; ++page) {
        const int start = 1 + page * 60;
        swipes += std::to_string(start) + " touch began " + std::to_string(10 + page) + " 800 320\n";
        for (int step = 1; step <= 10; ++step)
            swipes += std::to_string(start + step) + " touch moved " + std::to_string(10 + page) + " " +
                      std::to_string(800 - 34 * step) + " 320\n";
        swipes += std::to_string(start + 11) + " touch ended " + std::to_string(10 + page) + " 460 320\n";
    }
    int changes = 0;
    vorn::Scene* last = comicScene;
    auto countChange = [&] {
        vorn::Scene* now = vorn::Director::get().runningScene();
        if (auto* fade = dynamic_cast<vorn::TransitionFade*>(now)) now = fade->inScene();
        if (now != last) ++changes;
        last = now;
    };
    flow.play(swipes, 1);
    EXPECT_EQ(comic, MenuComic::getLayer()) << "the last slide still runs";
    EXPECT_TRUE(comic->leaving);
    EXPECT_EQ(comic->fingerHint, nullptr) << "gone at the first drag";
    for (int i = 0; i < 60; ++i) {
        game.step(1);
        countChange();
    }
    EXPECT_EQ(changes, 1) << "one scene change, from the comic to the level";
    GameScene* next = game.scene();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(game.world(), nullptr);
    EXPECT_FALSE(game.world()->terrainTiles.empty()) << "world 1 level 1 built";
    EXPECT_EQ(MenuLevel::level * 100 + MenuSubLevel::sublevel, 101);
    EXPECT_FALSE(GameLayer::isDev);
    EXPECT_GT(game.world()->levelTime, 0) << "and under way";
}

}  // namespace
