// The terrain builder: which pieces become tiles, lava, water and decoration,
// and the collision segment arrays in their exact order, on small levels
// written here and on the build's fixtures.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

namespace {

// A 36 by 36 tile of the pack at (x, y) with the four flags bottom, left,
// right, top.
std::string tile(int tag, int x, int y, int bottom, int left, int right, int top,
                 const char* frame = "gr_0_1_1.png") {
    return "[" + std::to_string(tag) + ", 0, 0, 0, \"" + frame + "\", " + std::to_string(x) + ", " +
           std::to_string(y) + ", " + std::to_string(bottom) + ", " + std::to_string(left) + ", " +
           std::to_string(right) + ", " + std::to_string(top) + ", []]";
}

std::string level(const std::vector<std::string>& pieces) {
    std::string text = R"({"pieces": [)";
    for (size_t i = 0; i < pieces.size(); ++i) text += (i ? ", " : "") + pieces[i];
    return text + "]}";
}

void expectSegment(const Segment& s, float x1, float y1, float x2, float y2) {
    EXPECT_FLOAT_EQ(s.x1, x1);
    EXPECT_FLOAT_EQ(s.y1, y1);
    EXPECT_FLOAT_EQ(s.x2, x2);
    EXPECT_FLOAT_EQ(s.y2, y2);
}

void expectGroundLine(const Segment& s) {
    expectSegment(s, 0, 72, 30000000, 72);
}

TEST(LevelSegmentsTest, ALevelWithoutSolidTilesHasOnlyTheGroundLine) {
    GameScenario game;
    game.startLevel(game.writeFile("open.vornlevel", level({tile(1, 100, 100, 0, 0, 0, 0)})));
    GameLayer* world = game.world();
    ASSERT_TRUE(world);
    ASSERT_EQ(GameLayer::physicHoritontal.size(), 1u);
    expectGroundLine(GameLayer::physicHoritontal[0]);
    EXPECT_TRUE(GameLayer::physicVertical.empty());
    EXPECT_EQ(world->horizontalSegmentCount, 1);
    EXPECT_EQ(world->verticalSegmentCount, 0);
    // A tile without flags is still drawn.
    EXPECT_EQ(world->terrainTiles.size(), 1u);
    EXPECT_EQ(world->terrainBatch->children().size(), 1u);
}

TEST(LevelSegmentsTest, ATileWithAllFourFlagsAddsItsFourEdges) {
    GameScenario game;
    game.startLevel(game.writeFile("block.vornlevel", level({tile(1, 100, 200, 1, 1, 1, 1)})));
    const auto& h = GameLayer::physicHoritontal;
    const auto& v = GameLayer::physicVertical;
    ASSERT_EQ(h.size(), 3u);
    ASSERT_EQ(v.size(), 2u);
    expectGroundLine(h[0]);
    expectSegment(h[1], 82, 218, 118, 218);   // top edge: a floor
    expectSegment(h[2], 82, 182, 118, 182);   // bottom edge: a ceiling
    expectSegment(v[0], 82, 218, 82, 182);    // left edge
    expectSegment(v[1], 118, 218, 118, 182);  // right edge
    EXPECT_EQ(game.world()->horizontalSegmentCount, 3);
    EXPECT_EQ(game.world()->verticalSegmentCount, 2);
}

TEST(LevelSegmentsTest, FloorsComeBeforeCeilingsAndLeftWallsBeforeRightWalls) {
    GameScenario game;
    // File order: A (top, right), B (bottom, left), C (top, left), D (bottom,
    // right).
    game.startLevel(game.writeFile("order.vornlevel",
                                   level({tile(1, 18, 300, 0, 0, 1, 1), tile(2, 54, 300, 1, 1, 0, 0),
                                          tile(3, 90, 300, 0, 1, 0, 1), tile(4, 126, 300, 1, 0, 1, 0)})));
    const auto& h = GameLayer::physicHoritontal;
    const auto& v = GameLayer::physicVertical;
    ASSERT_EQ(h.size(), 5u);
    ASSERT_EQ(v.size(), 4u);
    expectGroundLine(h[0]);
    expectSegment(h[1], 0, 318, 36, 318);     // A top
    expectSegment(h[2], 72, 318, 108, 318);   // C top
    expectSegment(h[3], 36, 282, 72, 282);    // B bottom
    expectSegment(h[4], 108, 282, 144, 282);  // D bottom
    expectSegment(v[0], 36, 318, 36, 282);    // B left
    expectSegment(v[1], 72, 318, 72, 282);    // C left
    expectSegment(v[2], 36, 318, 36, 282);    // A right
    expectSegment(v[3], 144, 318, 144, 282);  // D right
}

TEST(LevelSegmentsTest, LavaAndWaterIgnoreTheirFlags) {
    GameScenario game;
    game.startLevel(game.writeFile("liquids.vornlevel", level({tile(1, 100, 100, 1, 1, 1, 1, "gr_lv.png"),
                                                               tile(2, 136, 100, 1, 1, 1, 1, "gr_wt.png")})));
    GameLayer* world = game.world();
    ASSERT_TRUE(world);
    EXPECT_EQ(GameLayer::physicHoritontal.size(), 1u);
    EXPECT_TRUE(GameLayer::physicVertical.empty());
    EXPECT_TRUE(world->terrainTiles.empty());
    ASSERT_EQ(world->lavaTiles.size(), 1u);
    ASSERT_EQ(world->waterTiles.size(), 1u);

    vorn::Node* lava = world->lavaTiles[0].get();
    vorn::Node* water = world->waterTiles[0].get();
    EXPECT_EQ(lava->parent(), world->objectBatch);
    EXPECT_EQ(lava->zOrder(), 1000);
    EXPECT_EQ(lava->position(), vorn::Vec2(100, 100));
    EXPECT_EQ(lava->numberOfRunningActions(), 1);  // the endless glow
    EXPECT_EQ(water->parent(), world->objectBatch);
    EXPECT_EQ(water->opacity(), 200);
    EXPECT_EQ(water->numberOfRunningActions(), 0);
}

TEST(LevelSegmentsTest, LavaGlowsRedAndBack) {
    GameScenario game;
    game.startLevel(game.writeFile("lava.vornlevel", level({tile(1, 100, 100, 0, 0, 0, 0, "gr_lv.png")})));
    vorn::Node* lava = game.world()->lavaTiles.at(0).get();
    // Each half of the cycle lasts 2 to 6 s: after 2 s the tile is already tinted
    // towards red.
    game.stepSeconds(2.0f);
    EXPECT_EQ(lava->color().r, 255);
    EXPECT_LT(lava->color().g, 255);
    EXPECT_EQ(lava->color().g, lava->color().b);
}

// In an even level of world 0 the builder takes the level's first draws: the lava's picture, then its
// half period of 2 to 6 s, then the water's picture.
TEST(LevelSegmentsTest, LiquidsTakeTheirPicturesAndTheLavaItsPeriodFromTheGameDraws) {
    GameScenario game;
    const int lavaPicture = Utilities::rdm(1, 6);
    const int halfPeriod = Utilities::rdm(0, 5) + 2;
    const int waterPicture = Utilities::rdm(1, 6);
    Utilities::resetRandom();
    game.startLevel(game.writeFile("liquids.vornlevel", level({tile(1, 100, 100, 0, 0, 0, 0, "gr_lv.png"),
                                                               tile(2, 136, 100, 0, 0, 0, 0, "gr_wt.png")})),
                    0, 2);
    GameLayer* world = game.world();
    ASSERT_TRUE(world);
    auto* lava = dynamic_cast<vorn::Sprite*>(world->lavaTiles.at(0).get());
    auto* water = dynamic_cast<vorn::Sprite*>(world->waterTiles.at(0).get());
    ASSERT_TRUE(lava && water);
    const vorn::SpriteFrameCache& frames = vorn::SpriteFrameCache::get();
    EXPECT_TRUE(
        lava->isFrameDisplayed(frames.spriteFrameByName(Utilities::append("lava_", lavaPicture, ".png"))));
    EXPECT_TRUE(
        water->isFrameDisplayed(frames.spriteFrameByName(Utilities::append("water_", waterPicture, ".png"))));

    // Full red after one half period, white again after the second, then round again.
    int reddest = -1;
    int whiteAgain = -1;
    for (int frame = 1; frame <= 60 * (2 * halfPeriod + 1); ++frame) {
        game.step(1);
        const vorn::Color3B c = lava->color();
        ASSERT_EQ(c.r, 255);
        if (reddest < 0 && c.g == 0 && c.b == 0) reddest = frame;
        if (reddest > 0 && whiteAgain < 0 && c.g == 255 && c.b == 255) whiteAgain = frame;
    }
    EXPECT_NEAR(reddest, 60 * halfPeriod, 2);
    EXPECT_NEAR(whiteAgain, 120 * halfPeriod, 2);
    EXPECT_LT(lava->color().g, 255) << "the glow goes round again";
}

TEST(LevelSegmentsTest, DecorationGoesToItsBatchWithItsTag) {
    GameScenario game;
    game.startLevel(game.writeFile("decor.vornlevel",
                                   level({R"([42, 0, 0, 0, "vill_2.png", 300, 90, 1, 1, 1, 1, []])"})));
    GameLayer* world = game.world();
    ASSERT_EQ(world->decorBatch->children().size(), 1u);
    vorn::Node* house = world->decorBatch->children()[0].get();
    EXPECT_EQ(house->tag(), 42);
    EXPECT_EQ(house->zOrder(), 250);
    EXPECT_EQ(house->position(), vorn::Vec2(300, 90));
    EXPECT_EQ(GameLayer::physicHoritontal.size(), 1u);
}

TEST(LevelSegmentsTest, StartAndExitComeFromTheirPiecesTheLaterOneWinning) {
    GameScenario game;
    game.startLevel(game.writeFile("start.vornlevel",
                                   level({R"([1, 0, 0, 0, "it_character.png", 100, 150, 0, 0, 0, 0, []])",
                                          R"([2, 0, 0, 0, "it_character.png", 400, 250, 0, 0, 0, 0, []])",
                                          R"([3, 0, 0, 0, "it_end.png", 900, 200, 0, 0, 0, 0, []])"})));
    GameLayer* world = game.world();
    EXPECT_EQ(world->startPosition, vorn::Vec2(400, 250));
    ASSERT_TRUE(world->endDoor);
    const float h = world->endDoor->contentSize().height;
    EXPECT_GT(h, 0);
    EXPECT_EQ(world->endDoor->tag(), 3);
    EXPECT_FLOAT_EQ(world->endDoorLeft, 900);
    EXPECT_FLOAT_EQ(world->endDoorRight, 900);
    EXPECT_FLOAT_EQ(world->endDoorTop, 200 + h / 2);
    EXPECT_FLOAT_EQ(world->endDoorBottom, 200 - h / 2);
}

TEST(LevelSegmentsTest, TheNextLevelReplacesTheSegments) {
    GameScenario game;
    game.startLevel(
        game.writeFile("a.vornlevel", level({tile(1, 100, 200, 1, 1, 1, 1), tile(2, 136, 200, 1, 1, 1, 1)})));
    ASSERT_EQ(GameLayer::physicVertical.size(), 4u);
    game.startLevel(game.writeFile("b.vornlevel", level({tile(1, 500, 200, 0, 0, 0, 1)})));
    ASSERT_EQ(GameLayer::physicHoritontal.size(), 2u);
    expectSegment(GameLayer::physicHoritontal[1], 482, 218, 518, 218);
    EXPECT_TRUE(GameLayer::physicVertical.empty());
    EXPECT_EQ(game.world()->horizontalSegmentCount, 2);
    EXPECT_EQ(game.world()->verticalSegmentCount, 0);
}

// On every fixture of the build: the counts match the arrays, the ground line
// leads, horizontal lines run left to right and vertical ones top to bottom, as
// the movement code expects.
TEST(LevelSegmentsTest, FixtureSegmentsKeepTheirOrientation) {
    for (const char* name : {"fixture_flat", "fixture_walls", "fixture_ceiling", "fixture_pit",
                             "fixture_water", "fixture_lava", "fixture_large"}) {
        SCOPED_TRACE(name);
        GameScenario game;
        game.startLevel(GameScenario::fixture(std::string(name) + ".vornlevel"));
        GameLayer* world = game.world();
        ASSERT_TRUE(world);
        ASSERT_EQ(size_t(world->horizontalSegmentCount), GameLayer::physicHoritontal.size());
        ASSERT_EQ(size_t(world->verticalSegmentCount), GameLayer::physicVertical.size());
        expectGroundLine(GameLayer::physicHoritontal[0]);
        for (const Segment& s : GameLayer::physicHoritontal) {
            EXPECT_LT(s.x1, s.x2);
            EXPECT_EQ(s.y1, s.y2);
        }
        for (const Segment& s : GameLayer::physicVertical) {
            EXPECT_GT(s.y1, s.y2);
            EXPECT_EQ(s.x1, s.x2);
        }
    }
}

TEST(LevelSegmentsTest, TheWallsFixtureHasTwoWallsOfTenTilesEachSide) {
    GameScenario game;
    game.startLevel(GameScenario::fixture("fixture_walls.vornlevel"));
    // Columns 10 and 15 are ten tiles high, 25 and 28 six: each tile of a
    // one-tile-wide column has a wall edge on both sides.
    EXPECT_EQ(GameLayer::physicVertical.size(), size_t(2 * (10 + 10 + 6 + 6)));
    const Segment& first = GameLayer::physicVertical[0];
    EXPECT_FLOAT_EQ(first.x1, 360);
    EXPECT_FLOAT_EQ(first.y1 - first.y2, 36);
}

}  // namespace
