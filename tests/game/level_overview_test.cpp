// The overview's picture stands still: whatever the level's opening moves, the scene is drawn where
// it stands, so the caption and the level's edges are never cut.
#include <gtest/gtest.h>

#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/LevelOverview.h"
#include "game/support/GameScenario.h"

TEST(LevelOverviewTest, AShakeUnderWayEndsWithTheSceneBackAtItsOrigin) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::packLevel("1_30.vornlevel"), 1, 30);
    ASSERT_NE(scene, nullptr);
    scene->gameLayer->shake();
    game.step(3);
    ASSERT_NE(scene->numberOfRunningActions(), 0u);
    ASSERT_NE(scene->position(), vorn::Vec2(0, 0)) << "the shake did not move the scene";
    LevelOverview::show(*scene, "1_30");
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);
    EXPECT_EQ(scene->position(), vorn::Vec2(0, 0));
}
