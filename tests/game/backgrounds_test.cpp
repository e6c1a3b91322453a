// The world's backgrounds by world and variant: the variant rule, and what each
// world shows.

#include <gtest/gtest.h>

#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

namespace {

// Checks the variant rule from a table, then starts the same flat fixture under different world
// and level numbers and inspects the scenery it was given. lookOf starts the level, checks what
// the sky and the strips have in common and returns a Look of counts and texture paths. The level
// stays loaded in the GameScenario, so tests read finer details through game.world() afterwards,
// before starting another. Random placement is predicted by making the same draws first, resetting
// the generator and then starting the level.
struct VariantCase {
    int world, level, variant;
};

// World 0 alternates: odd levels from 1 to 5 give 1, the rest 2. Worlds 1 to 3 cycle through three
// variants over levels 1 to 30, as in (29 - 1) % 3 + 1 = 2. Any level or world outside those
// ranges gives 2.
TEST(BackgroundsTest, VariantByWorldAndLevel) {
    for (const VariantCase& c : {VariantCase{0, 1, 1},
                                 {0, 2, 2},
                                 {0, 5, 1},
                                 {0, 4, 2},
                                 {0, 6, 2},  // world 0 ends at level 5
                                 {0, 10, 2},
                                 {0, 11, 2},
                                 {0, 0, 2},
                                 {1, 1, 1},
                                 {1, 2, 2},
                                 {1, 3, 3},
                                 {1, 4, 1},
                                 {2, 29, 2},
                                 {3, 30, 3},
                                 {3, 31, 2},
                                 {1, 0, 2},
                                 {4, 1, 2},
                                 {-1, 1, 2}}) {
        EXPECT_EQ(GameLayer::backgroundVariant(c.world, c.level), c.variant)
            << "world " << c.world << " level " << c.level;
    }
}

struct Look {
    bool sky = false;
    size_t clouds = 0;
    size_t houses = 0;
    size_t farPieces = 0;
    std::string ground;    // the ground strip's texture file
    std::string farStrip;  // the far background's repeated texture, if it is one
};

bool endsWith(const std::string& s, const std::string& tail) {
    // The sizes are unsigned, so the length check must come first: for a shorter string, such as
    // the empty path of a strip that was not found, the subtraction would wrap round.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Look lookOf(GameScenario& game, int world, int level) {
    Look look;
    GameScene* scene = game.startLevel(GameScenario::fixture("fixture_flat.vornlevel"), world, level);
    // A level that fails to start gives the empty Look, and the callers' checks on counts or paths
    // then fail.
    if (!scene) return look;
    GameLayer* layer = scene->gameLayer;
    for (const auto& child : scene->children()) {
        if (auto* sky = dynamic_cast<vorn::LayerGradient*>(child.get())) {
            look.sky = true;
            EXPECT_EQ(sky->zOrder(), -1);
            EXPECT_EQ(sky->startColor(), (vorn::Color3B{147, 166, 182}));
            EXPECT_EQ(sky->endColor(), (vorn::Color3B{201, 207, 212}));
        }
    }
    look.clouds = layer->cloudLayer->children().size();
    look.houses = layer->villageLayer->children().size();
    look.farPieces = layer->farBackground->children().size();
    for (const auto& child : layer->children()) {
        // The ground strip is recognised by its z-order alone; the layer's other children are
        // passed over.
        if (child->zOrder() != 202) continue;
        auto* strip = dynamic_cast<vorn::Sprite*>(child.get());
        if (strip && strip->texture()) {
            look.ground = strip->texture()->path();
            // The rectangle is far wider than a picture, which fills it only because the texture
            // repeats. Anchored at its top left on y 72, the strip reaches down to 72 - 512 =
            // -440.
            EXPECT_EQ(strip->textureRect(), vorn::Rect(0, 0, 100000, 512));
            EXPECT_EQ(strip->anchorPoint(), vorn::Vec2(0, 1));
            EXPECT_EQ(strip->position(), vorn::Vec2(0, 72));
            EXPECT_TRUE(strip->texture()->repeat());
            EXPECT_EQ(strip->texture()->filter(), vorn::TextureFilter::Linear);
        }
    }
    // A panorama is made of many pieces and leaves farStrip empty; a lone piece counts as a strip
    // only if its texture repeats.
    if (look.farPieces == 1) {
        auto* strip = dynamic_cast<vorn::Sprite*>(layer->farBackground->children()[0].get());
        if (strip && strip->texture() && strip->texture()->repeat()) {
            look.farStrip = strip->texture()->path();
            EXPECT_EQ(strip->textureRect(), vorn::Rect(0, 0, 100000, 4096));
            EXPECT_EQ(strip->texture()->filter(), vorn::TextureFilter::Linear);
        }
    }
    return look;
}

TEST(BackgroundsTest, WorldZeroOddLevelsHaveSkyHousesCloudsAndThePanorama) {
    GameScenario game;
    Look look = lookOf(game, 0, 3);
    EXPECT_TRUE(look.sky);
    EXPECT_EQ(look.houses, 60u);
    EXPECT_EQ(look.clouds, 60u);
    EXPECT_EQ(look.farPieces, 20u);
    EXPECT_TRUE(endsWith(look.ground, "bg_0_1.png")) << look.ground;

    // Houses stand on y 60 from their bottom edge, each 650 to 1449 points after
    // the previous one.
    GameLayer* layer = game.world();
    // Starting at 0 makes the first house's distance from the level's left edge obey the same
    // limits as the gaps between houses.
    float x = 0;
    for (const auto& house : layer->villageLayer->children()) {
        EXPECT_EQ(house->anchorPoint(), vorn::Vec2(0.5f, 0));
        EXPECT_EQ(house->position().y, 60);
        const float gap = house->position().x - x;
        EXPECT_GE(gap, 650);
        EXPECT_LE(gap, 1449);
        x = house->position().x;
    }
    // The panorama: five rounds of four 1024-point pictures.
    const auto& far = layer->farBackground->children();
    for (int i = 0; i < 5; ++i) {
        for (int k = 1; k <= 4; ++k) {
            const auto& piece = far[size_t(4 * i + k - 1)];
            // Pieces lie in the list from left to right: round 1, picture 2 is index 5 and stands
            // at 4096 + 1024 = 5120.
            EXPECT_EQ(piece->position(), vorn::Vec2(float(4096 * i + 1024 * (k - 1)), 0));
            EXPECT_EQ(piece->anchorPoint(), vorn::Vec2(0, 0));
        }
    }
}

TEST(BackgroundsTest, WorldZeroEvenLevelsHaveOnlyTheStrips) {
    GameScenario game;
    Look look = lookOf(game, 0, 2);
    EXPECT_FALSE(look.sky);
    EXPECT_EQ(look.houses, 0u);
    EXPECT_EQ(look.clouds, 0u);
    EXPECT_TRUE(endsWith(look.ground, "bg_0_2.png")) << look.ground;
    EXPECT_TRUE(endsWith(look.farStrip, "bgt_0_2.png")) << look.farStrip;
}

TEST(BackgroundsTest, WorldsOneAndTwoRepeatTheirFarBackground) {
    GameScenario game;
    // Both worlds are started in the same scenario, so this also shows that nothing of the first
    // one's scenery is left in the second.
    for (int world : {1, 2}) {
        SCOPED_TRACE(world);
        Look look = lookOf(game, world, 5);  // variant 2
        EXPECT_FALSE(look.sky);
        EXPECT_EQ(look.clouds, 0u);
        EXPECT_EQ(look.houses, 0u);
        const std::string tail = "_" + std::to_string(world) + "_2.png";
        EXPECT_TRUE(endsWith(look.ground, "bg" + tail)) << look.ground;
        EXPECT_TRUE(endsWith(look.farStrip, "bgt" + tail)) << look.farStrip;
    }
}

TEST(BackgroundsTest, WorldThreeHasSkyCloudsAndItsSkyline) {
    GameScenario game;
    Look look = lookOf(game, 3, 3);
    EXPECT_TRUE(look.sky);
    EXPECT_EQ(look.clouds, 60u);
    EXPECT_EQ(look.houses, 0u);
    EXPECT_EQ(look.farPieces, 15u);
    EXPECT_TRUE(endsWith(look.ground, "bg_3_3.png")) << look.ground;
    const auto& far = game.world()->farBackground->children();
    // Here a round has three pictures, 3072 points in all, so index 4 is the second picture of the
    // second round.
    EXPECT_EQ(far[4]->position(), vorn::Vec2(3072 + 1024, 0));
    for (const auto& cloud : game.world()->cloudLayer->children()) {
        EXPECT_GE(cloud->position().x, 0);
        EXPECT_LT(cloud->position().x, 15000);
        EXPECT_GE(cloud->position().y, 0);
        EXPECT_LT(cloud->position().y, 1000);
    }
}

// The backgrounds are the first random draws of a level: a cloud takes its picture, then x, then y; a
// house its picture, then the step to its x.
TEST(BackgroundsTest, CloudsAndHousesTakeTheirDrawsInOrder) {
    {
        // The inner scope ends this game before the next is built, so that the second half begins
        // with a scenario of its own.
        GameScenario game;
        // The value is not needed, but the draw is: without it x and y would be taken one place
        // too early in the sequence.
        Utilities::rdm(0, 4);  // the picture
        const float x = float(Utilities::rdm(0, 15000));
        const float y = float(Utilities::rdm(0, 1000));
        // Puts the generator back to its start, so the level repeats the draws just made by hand.
        Utilities::resetRandom();
        lookOf(game, 3, 1);
        EXPECT_EQ(game.world()->cloudLayer->children().at(0)->position(), vorn::Vec2(x, y));
    }
    GameScenario game;
    Utilities::rdm(0, 6);  // the picture
    // The gaps of 650 to 1449 checked earlier match 250 plus a draw from 400 to 1199, so the
    // second argument acts as the number of values, not as the highest one.
    const float x = float(250 + Utilities::rdm(400, 800));
    Utilities::resetRandom();
    lookOf(game, 0, 1);
    EXPECT_EQ(game.world()->villageLayer->children().at(0)->position(), vorn::Vec2(x, 60));
}

// Level 31 is one past the cycle; had the cycle gone on, it would have given variant 1.
TEST(BackgroundsTest, LevelsOutsideTheRangesUseVariantTwo) {
    GameScenario game;
    Look look = lookOf(game, 1, 31);
    EXPECT_TRUE(endsWith(look.ground, "bg_1_2.png")) << look.ground;
    EXPECT_TRUE(endsWith(look.farStrip, "bgt_1_2.png")) << look.farStrip;
}

}  // namespace
