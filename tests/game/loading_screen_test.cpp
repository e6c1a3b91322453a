// The loading screen on the real pack: its image, the hand-over to the level's game scene straight
// after the first frame, and world 1 level 1, which goes through its comic instead of reading a level.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/hud/GameHud.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

namespace {

// A window twice the design height and wider than its shape, so that fitting shows in both scale and
// position.
const vorn::Size kWideWindow(2272, 1280);

void expectFitted(const vorn::Node* layer, const char* which) {
    SCOPED_TRACE(which);
    EXPECT_EQ(layer->anchorPoint(), vorn::Vec2(0, 0));
    EXPECT_FLOAT_EQ(layer->scale(), Utilities::getScaleNeededForInnerLayer());
    EXPECT_EQ(layer->position(), Utilities::getLayerPositionForInnerLayer());
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Clears the comic factory however the test ends.
struct ComicFactory {
    explicit ComicFactory(MenuLoading::SceneFactory factory) {
        MenuLoading::setComicFactory(std::move(factory));
    }
    ~ComicFactory() { MenuLoading::setComicFactory(nullptr); }
};

TEST(LoadingScreenTest, ShowsItsImageThenPlaysThePackLevelWithoutATransition) {
    GameScenario game;
    vorn::Director& director = vorn::Director::get();
    director.setWindowSize(kWideWindow);
    MenuLevel::level = 0;
    MenuSubLevel::sublevel = 3;
    GameLayer::isDev = true;

    vorn::RefPtr<vorn::Scene> loading = MenuLoading::scene();
    director.runWithScene(loading.get());
    ASSERT_EQ(loading->children().size(), 1u);
    vorn::Node* layer = loading->children()[0].get();
    ASSERT_TRUE(dynamic_cast<MenuLoading*>(layer));
    expectFitted(layer, "loading layer");
    ASSERT_EQ(layer->children().size(), 1u);
    auto* image = dynamic_cast<vorn::Sprite*>(layer->children()[0].get());
    ASSERT_TRUE(image && image->texture());
    EXPECT_TRUE(endsWith(image->texture()->path(), "loading.png")) << image->texture()->path();
    EXPECT_EQ(image->position(), vorn::Vec2(480, 320));

    // The first frame passes the 0.01 s delay; the level replaces the screen at the next one.
    game.step(1);
    EXPECT_EQ(director.runningScene(), loading.get());
    EXPECT_FALSE(GameLayer::isDev);
    game.step(1);
    GameScene* scene = game.scene();
    ASSERT_TRUE(scene) << "no fade or other scene comes between";
    EXPECT_FALSE(scene->levelData);
    ASSERT_TRUE(scene->gameLayer && scene->hud);
    EXPECT_FALSE(scene->gameLayer->terrainTiles.empty()) << "the pack's 0_3 was built";
    // Both layers of the level are fitted as the loading screen was; the camera has since moved the
    // world layer, keeping its scale.
    expectFitted(scene->hud, "HUD");
    EXPECT_EQ(scene->gameLayer->anchorPoint(), vorn::Vec2(0, 0));
    EXPECT_FLOAT_EQ(scene->gameLayer->scale(), Utilities::getScaleNeededForInnerLayer());
}

TEST(LoadingScreenTest, WorldOneLevelOneFadesToItsComicWithoutReadingALevel) {
    GameScenario game;
    vorn::RefPtr<vorn::Scene> comic = vorn::Scene::create();
    ComicFactory factory([&comic] { return comic; });
    int failures = 0;
    MenuLoading::setFailureHandler([&](const std::string&) { ++failures; });
    MenuLevel::level = 1;
    MenuSubLevel::sublevel = 1;
    GameLayer::isDev = true;
    vorn::setLogEcho(false);
    vorn::clearLogHistory();

    vorn::Director& director = vorn::Director::get();
    director.runWithScene(MenuLoading::scene().get());
    game.step(2);
    auto* fade = dynamic_cast<vorn::TransitionFade*>(director.runningScene());
    ASSERT_TRUE(fade);
    EXPECT_FLOAT_EQ(fade->duration(), 0.15f);
    EXPECT_EQ(fade->inScene(), comic.get());
    EXPECT_FALSE(GameLayer::isDev);

    game.stepSeconds(0.2f);
    vorn::setLogEcho(true);
    EXPECT_EQ(director.runningScene(), comic.get());
    EXPECT_EQ(failures, 0);
    // The pack has no 1_1 level: reading one would have been logged.
    EXPECT_FALSE(vorn::logContains("1_1.vornlevel")) << "a level file was read";
    EXPECT_EQ(GameLayer::getLayer(), nullptr);
}

}  // namespace
