// The ranged and spinning enemies drawn in play, headless: an archer with its arrow in flight, a
// fireball thrower at full size with its fireball, a spinning enemy rolling at the character and after
// its kill, a small spider running in its pit. Each picture is kept in build/test/screenshots for a
// person to look at; each test also shows that the enemy's art and its shot are really drawn (hiding
// them for a frame changes the pixels where they stand).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/enemies/Enemy_0_2.h"
#include "game/enemies/Enemy_2_2.h"
#include "game/enemies/Enemy_3_1.h"
#include "game/enemies/Enemy_3_2.h"
#include "game/support/CharacterPlay.h"
#include "game/support/DrawnArt.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

std::string screenshot(DrawnArt& art, const std::string& name) {
    const std::string shots = VORN_TEST_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    const std::string path = shots + "/" + name;
    EXPECT_TRUE(art.renderer.saveScreenshot(path));
    return path;
}

// The drawn pixels of the screen rectangle that `node` covers.
std::vector<uint8_t> pixelsUnder(DrawnArt& art, const GameLayer& world, const vorn::Node& node) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(art.renderer.readPixels(rgba, w, h));
    const vorn::Rect box = node.boundingBox();
    const vorn::Vec2 low = world.convertToWorldSpace(box.origin);
    const vorn::Vec2 high =
        world.convertToWorldSpace(box.origin + vorn::Vec2(box.size.width, box.size.height));
    std::vector<uint8_t> region;
    for (int y = std::max(0, int(low.y)); y < std::min(h, int(high.y)); ++y)
        for (int x = std::max(0, int(low.x)); x < std::min(w, int(high.x)); ++x)
            for (int c = 0; c < 4; ++c)
                region.push_back(rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4 + size_t(c)]);
    EXPECT_FALSE(region.empty()) << "on screen";
    return region;
}

// Whether `node` shows: the frame with it hidden differs where it stands. The world is paused for the
// comparison, so that nothing else moves.
bool shows(DrawnArt& art, GameScenario& game, const GameLayer& world, vorn::Node& node) {
    vorn::Director::get().pause();
    game.step(1);
    const std::vector<uint8_t> seen = pixelsUnder(art, world, node);
    node.setVisible(false);
    game.step(1);
    const std::vector<uint8_t> hidden = pixelsUnder(art, world, node);
    node.setVisible(true);
    vorn::Director::get().resume();
    return seen != hidden;
}

TEST(RangedEnemyDrawTest, AnArcherAndItsArrowInFlight) {
    GameScenario game;
    DrawnArt art;
    ASSERT_TRUE(art.renderer.isReady());
    CharacterPlay play(game, "fixture_archers.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    Enemy_0_2& archer = *objectsOf<Enemy_0_2>(world.objectBatch).at(0);
    play.placeAt({600, 120});
    const size_t before = archer.arrows.size();
    play.stepUntil([&] { return archer.arrows.size() > before; }, 61);
    ASSERT_GT(archer.arrows.size(), before);
    play.step(12);
    screenshot(art, "enemy_archer_shooting.png");
    EXPECT_TRUE(shows(art, game, world, archer));
    EXPECT_TRUE(shows(art, game, world, *archer.arrows.back()));
}

TEST(RangedEnemyDrawTest, AFireballThrowerAtFullSizeAndItsFireball) {
    GameScenario game;
    DrawnArt art;
    ASSERT_TRUE(art.renderer.isReady());
    CharacterPlay play(game, "fixture_throwers.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    Enemy_2_2& imp = *objectsOf<Enemy_2_2>(world.objectBatch).at(0);
    // Left of its spawn points; the view (the character stands 275 points from its left edge) holds the
    // first two. A throw from one of them, a few frames on.
    play.placeAt({1300, 120});
    imp.triggerFallingObject();
    const auto throwingInView = [&] {
        return !imp.fireballs.empty() && imp.fireballs.back()->position() == imp.position() &&
               imp.position().x < 1900;
    };
    play.stepUntil(throwingInView, 60 * 20);
    ASSERT_TRUE(throwingInView());
    play.step(12);
    screenshot(art, "enemy_thrower_throwing.png");
    EXPECT_TRUE(shows(art, game, world, imp));
    EXPECT_TRUE(shows(art, game, world, *imp.fireballs.back()));
}

TEST(RangedEnemyDrawTest, ASpinningEnemyRollingAtTheCharacterAndAfterItsKill) {
    GameScenario game;
    DrawnArt art;
    ASSERT_TRUE(art.renderer.isReady());
    CharacterPlay play(game, "fixture_rollers.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_1& spinner = *objectsOf<Enemy_3_1>(world.objectBatch).at(0);
    play.placeAt({700, 120});
    spinner.triggerFallingObject();
    play.step(50);
    screenshot(art, "enemy_spinner_rolling.png");
    EXPECT_TRUE(shows(art, game, world, spinner));
    play.stepUntil([&] { return world.damage > 0; }, 240);
    ASSERT_GT(world.damage, 0);
    play.step(20);
    screenshot(art, "enemy_spinner_kill.png");
    EXPECT_TRUE(shows(art, game, world, spinner));
}

TEST(RangedEnemyDrawTest, ASmallSpiderRunningInItsPit) {
    GameScenario game;
    DrawnArt art;
    ASSERT_TRUE(art.renderer.isReady());
    CharacterPlay play(game, "fixture_rollers.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_2& spider = *objectsOf<Enemy_3_2>(world.objectBatch).at(0);
    play.placeAt({2800, 120});
    play.step(25);
    screenshot(art, "enemy_small_spider.png");
    EXPECT_TRUE(shows(art, game, world, spider));
    EXPECT_EQ(world.damage, 0);
}

}  // namespace
