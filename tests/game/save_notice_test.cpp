// The player is told, over the running level, when progress stops being saved: a disk that fills up
// during play, or a save another copy of the game owns at launch. Keys wait for the next good save.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/support/FullDisk.h"
#include "engine/support/StoreFiles.h"
#include "game/app/AppDelegate.h"
#include "game/app/SaveNotice.h"
#include "game/support/GameScenario.h"

namespace {

SaveNotice* notice() {
    return dynamic_cast<SaveNotice*>(vorn::Director::get().notificationNode());
}

void launch() {
    AppDelegate app(nullptr, [] { return vorn::Scene::create(); });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
}

TEST(SaveNoticeTest, AFullDiskDuringPlayKeepsKeysPendingAndTellsThePlayerOnce) {
    vorn::setLogEcho(false);
    vorn::testing::FullDisk disk;  // before the store opens, so that it writes through it
    GameScenario game;
    launch();
    ASSERT_TRUE(game.store().flush());
    ASSERT_TRUE(game.startLevel(GameScenario::fixture("fixture_flat.vornlevel")));
    EXPECT_EQ(notice(), nullptr) << "nothing to tell while saving works";

    const size_t pending = game.store().dirtyCount();  // what the level wrote on entering
    disk.setFull(true);
    game.store().setBool("unlocked_level_0_2", true);  // a level completed, as the results write it
    EXPECT_FALSE(game.store().flush());
    game.step(1);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->message(), "Progress is not being saved: the disk is full.");
    EXPECT_EQ(game.store().dirtyCount(), pending + 1);

    game.stepSeconds(SaveNotice::kShownSeconds + SaveNotice::kFadeSeconds + 0.1f);
    EXPECT_EQ(notice(), nullptr) << "the notice goes after a while";
    game.store().setInt("time_level_0_1", 12);
    EXPECT_FALSE(game.store().flush());
    game.step(1);
    EXPECT_EQ(notice(), nullptr) << "the player is told once, not at every failed save";
    EXPECT_EQ(game.store().dirtyCount(), pending + 2);

    disk.setFull(false);
    EXPECT_TRUE(game.store().flush());
    EXPECT_EQ(vorn::testing::valueInFile(game.store().path(), "unlocked_level_0_2"), 1);
    EXPECT_EQ(vorn::testing::valueInFile(game.store().path(), "time_level_0_1"), 12);
    vorn::setLogEcho(true);
}

TEST(SaveNoticeTest, ASaveOwnedByAnotherCopyIsAnnouncedAtLaunchAndLeftAlone) {
    vorn::setLogEcho(false);
    GameScenario game;
    launch();
    ASSERT_TRUE(game.store().flush());
    vorn::Store second(game.store().path());
    vorn::Store::setShared(&second);
    launch();
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->message(),
              "Progress is not being saved: another copy of the game is using this save.");
    EXPECT_FALSE(second.flush());
    vorn::Store::setShared(&game.store());
    vorn::setLogEcho(true);
}

}  // namespace
