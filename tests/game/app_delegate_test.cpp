/*
 * Tests what a launch does to the save and to the frame loop, and what going to the background and
 * back changes. A fixture opens a store on a scratch file, makes it the shared one and runs the
 * app's launch code with a factory that hands out a plain scene. The first-run keys are compared,
 * in content and order, with a table built here; later cases start from a file that already holds
 * some of them. To launch twice on one file, a test closes the store in between.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/TweenActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/support/StoreFiles.h"
#include "game/app/AppDelegate.h"

using vorn::Store;

namespace {

// Formats that use fewer numbers ignore the rest, which printf allows, so one helper serves keys
// with one, two or three numbers.
std::string key(const char* format, int a, int b = 0, int c = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The first-run table, written out independently of the game's key builders: key and value.
std::vector<std::pair<std::string, int>> firstRunTable() {
    // Row order counts as well as content, because a test compares it with the order of rows in
    // the file.
    std::vector<std::pair<std::string, int>> rows = {
        {"quick_level", 1},    {"quick_sublevel", 1},   {"settings_0", 1},     {"application_version", 1},
        {"stop_asking_fb", 0}, {"stop_asking_rate", 0}, {"nbRowRate", 3},      {"day_last_run", 0},
        {"death_dialog_1", 0}, {"death_dialog_2", 0},   {"death_dialog_3", 0}, {"settings_sound", 1},
        {"settings_music", 1}, {"settings_tips", 1},    {"number_skips", 1},   {"number_skips_day", 1},
        {"button_size", 3},
    };
    // Indexed by world, while levels count from 1: 5 + 30 + 30 + 30 = 95 levels.
    const int levels[] = {5, 30, 30, 30};
    // The value is a comparison turned into 0 or 1, and only unlocked_level_0_1 gets the 1.
    for (const char* family : {"unlocked_level_%d_%d", "datapad_level_%d_%d", "time_level_%d_%d"})
        for (int w = 0; w < 4; ++w)
            for (int l = 1; l <= levels[w]; ++l)
                rows.emplace_back(key(family, w, l),
                                  std::string(family) == "unlocked_level_%d_%d" && w == 0 && l == 1);
    for (int n = 0; n < 18; ++n) rows.emplace_back(key("active_mod_%d", n), 0);
    for (int n = 0; n < 30; ++n) rows.emplace_back(key("dialog_done_%d", n), 0);
    for (int w = 0; w < 4; ++w)
        for (int l = 1; l <= levels[w]; ++l) {
            // One pointer key and 100 pairs of X and Y make 201 keys a level, 95 * 201 = 19095 in
            // all.
            rows.emplace_back(key("blood_%d_%d_pointer", w, l), 0);
            for (int k = 0; k < 100; ++k) {
                rows.emplace_back(key("blood_%d_%d_%d_X", w, l, k), 0);
                rows.emplace_back(key("blood_%d_%d_%d_Y", w, l, k), 0);
            }
        }
    return rows;
}

class Launch : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        path = scratch.file("save.db");
        vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
        vorn::setLogEcho(false);
    }
    void TearDown() override {
        Store::setShared(nullptr);
        vorn::Director::reset();
        vorn::setLogEcho(true);
    }
    // One launch of the game on the store at `path`, which stays open (and current) afterwards.
    Store& launch() {
        // The new store is built before the old one is released, so a second launch on this file
        // needs closeStore called first.
        store = std::make_unique<Store>(path);
        Store::setShared(store.get());
        firstScene = nullptr;
        factoryCalls = 0;
        AppDelegate app(nullptr, [this] {
            ++factoryCalls;
            firstScene = vorn::Scene::create();
            return firstScene;
        });
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        return *store;
    }
    void closeStore() {
        Store::setShared(nullptr);
        store.reset();
    }
    vorn::testing::TempDir scratch;
    std::string path;
    std::unique_ptr<Store> store;
    vorn::RefPtr<vorn::Scene> firstScene;
    int factoryCalls = 0;
};

TEST_F(Launch, TheFirstRunWritesTheWholeTableInOrderAfterTheLaunchKey) {
    Store& s = launch();
    auto table = firstRunTable();
    // 17 single keys, 3 * 95 for the level families, 18 + 30 for active_mod and dialog_done, and
    // 19095 for the blood keys.
    ASSERT_EQ(table.size(), 19445u);
    // The extra key is is_in_game, which is not in the table because the launch writes it ahead of
    // the first-run block.
    EXPECT_EQ(s.size(), table.size() + 1);
    EXPECT_EQ(s.dirtyCount(), table.size() + 1) << "the launch itself flushes nothing";
    ASSERT_TRUE(s.flush());

    std::vector<std::string> expectedOrder{"is_in_game"};
    for (const auto& [k, v] : table) expectedOrder.push_back(k);
    std::vector<std::string> order = vorn::testing::keysInRowOrder(path);
    ASSERT_EQ(order.size(), expectedOrder.size());
    // ASSERT stops at the first key out of place; one shifted key could otherwise fail thousands
    // of times.
    for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], expectedOrder[i]) << "write number " << i;
    for (const auto& [k, v] : table) ASSERT_EQ(s.getInt(k), v) << k;
    EXPECT_FALSE(s.getBool("is_in_game"));
    EXPECT_TRUE(s.getBool("unlocked_level_0_1"));
    EXPECT_FALSE(s.getBool("unlocked_level_0_2"));
    EXPECT_EQ(s.getInt("button_size"), 3);
}

TEST_F(Launch, SetsTheFrameIntervalAndRunsTheFactoryScene) {
    // Another rate first, so that only the launch itself can bring back 60 frames per second.
    vorn::Director::get().setAnimationInterval(1.0 / 30);
    launch();
    // The interval is the float 1.0f / 60 widened to double, which differs from 1.0 / 60 from the
    // ninth decimal on, so exact equality is meant here.
    EXPECT_EQ(vorn::Director::get().animationInterval(), static_cast<double>(1.0f / 60));
    EXPECT_EQ(vorn::Director::get().animationInterval(), 0.01666666753590107);
    EXPECT_EQ(factoryCalls, 1);
    vorn::Director::get().step(1);
    EXPECT_EQ(vorn::Director::get().runningScene(), firstScene.get());
}

TEST_F(Launch, ALaterLaunchKeepsWhatThePlayerChangedAndOnlyResetsTheLaunchKey) {
    {
        Store& s = launch();
        s.setInt("button_size", 5);
        s.setBool("unlocked_level_2_7", true);
        s.setInt("time_level_1_3", 42);
        s.setBool("is_in_game", true);  // the app was killed during a level
        ASSERT_TRUE(s.flush());
        closeStore();
    }
    Store& s = launch();
    EXPECT_EQ(s.getInt("button_size"), 5);
    EXPECT_TRUE(s.getBool("unlocked_level_2_7"));
    EXPECT_EQ(s.getInt("time_level_1_3"), 42);
    EXPECT_FALSE(s.getBool("is_in_game"));
    EXPECT_EQ(s.dirtyCount(), 1u) << "only the launch key was written";
}

TEST_F(Launch, TheFirstRunBlockOnAStoreThatLostItsMarkKeepsEveryValueItStillHolds) {
    {
        // What a damaged save carried into a fresh one may look like: progress, but no "settings_0".
        Store s(path);
        // No flush follows: these values reach the launch because the store saves them when it is
        // destroyed at the end of the block.
        s.setInt("button_size", 5);
        s.setBool("unlocked_level_2_7", true);
        s.setInt("blood_1_1_3_X", 420);
    }
    Store& s = launch();
    EXPECT_TRUE(s.getBool("settings_0"));
    EXPECT_EQ(s.getInt("button_size"), 5);
    EXPECT_TRUE(s.getBool("unlocked_level_2_7"));
    EXPECT_EQ(s.getInt("blood_1_1_3_X"), 420);
    EXPECT_TRUE(s.getBool("unlocked_level_0_1")) << "the keys it lacked get their first-run values";
    // Saved so that the file can be read directly: it must hold the kept 5 and 420 beside the
    // filled-in settings_sound.
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(vorn::testing::valueInFile(path, "button_size"), 5);
    EXPECT_EQ(vorn::testing::valueInFile(path, "blood_1_1_3_X"), 420);
    EXPECT_EQ(vorn::testing::valueInFile(path, "settings_sound"), 1);
}

TEST_F(Launch, AStoreMarkedAsSetUpKeepsItsMissingKeysMissing) {
    {
        Store s(path);
        s.setBool("settings_0", true);
    }
    Store& s = launch();
    // The two keys are settings_0, set above, and is_in_game, which a launch writes whether or not
    // the save is already set up.
    EXPECT_EQ(s.size(), 2u);
    EXPECT_FALSE(s.contains("button_size"));
    EXPECT_EQ(s.getInt("button_size"), 0);
    EXPECT_FALSE(s.getBool("unlocked_level_0_1"));
    EXPECT_FALSE(s.getBool("settings_sound"));
}

TEST_F(Launch, BackgroundStopsFramesAndMusicAndSavesForegroundGoesOnFromTheSameFrame) {
    Store& s = launch();
    vorn::Director::get().step(2);
    auto mover = vorn::Scene::create();
    firstScene->addChild(mover.get());
    // 600 units in 10 s is 60 a second, or 1 unit a frame at 60 frames per second; the last check
    // relies on that.
    mover->runAction(vorn::MoveBy::create(10, vorn::Vec2(600, 0)).get());
    vorn::Director::get().step(30);
    vorn::Vec2 before = mover->position();
    s.setInt("blood_1_1_pointer", 7);  // written by the game without a flush of its own
    vorn::Audio::get().playMusic("music_game_3.mp3", true);
    ASSERT_TRUE(vorn::Audio::get().isMusicPlaying());

    // A second app object with no factory will do, since the calls act on the shared director,
    // audio and store.
    AppDelegate app(nullptr, nullptr);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(vorn::Director::get().isAnimating());
    EXPECT_FALSE(vorn::Audio::get().isMusicPlaying()) << "the music waits in the background";
    EXPECT_EQ(s.dirtyCount(), 0u) << "going to the background saves the store";
    EXPECT_EQ(vorn::testing::valueInFile(path, "blood_1_1_pointer"), 7);
    vorn::Director::get().step(60);
    EXPECT_EQ(mover->position(), before) << "nothing may move in the background";

    app.applicationWillEnterForeground();
    EXPECT_TRUE(vorn::Director::get().isAnimating());
    EXPECT_TRUE(vorn::Audio::get().isMusicPlaying()) << "the same track goes on";
    vorn::Audio::get().stopMusic();
    vorn::Director::get().step(1);
    // Had the 60 steps taken in the background been made up for, x would be 61 further on.
    EXPECT_NEAR(mover->position().x, before.x + 1, 0.01f) << "one frame on from where it stopped";
}

}  // namespace
