// The machine on its own arena (world 1 level 15), headless: its saw turns towards the character on
// the 0.9 s beat unless the machine is moving; only stars strictly inside the middle third on the jewel
// side hurt it, from either side while the saw changes ends; a hit makes it lunge 15 % past the
// character; its gun fires only while the character stands inside the marker band; three hits wreck it
// (several in one frame stop at the third) and shut the gate laser; a death during the character's
// death wait and the restart after it; and a fight under invulnerability that is still won.

#include "game/bosses/Boss_1_1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/objects/LaserBase.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"

namespace {

// Where the arena's character stands: on the trench floor and the bridge (their middles).
constexpr float kFloorY = 120;
constexpr float kBridgeY = 336;
constexpr int kStatusFrames = 54;  // 0.9 s

struct Arena {
    GameScenario game;
    CharacterPlay play{game, GameScenario::packLevel("1_15.vornlevel"), 1, 15};
    GameLayer& world = *play.world();
    Boss_1_1& machine = *dynamic_cast<Boss_1_1*>(world.boss);
    float h = machine.contentSize().height;

    LaserBase* gate() const {
        for (const auto& node : world.laserBases)
            if (node->tag() == Boss_1_1::kGateTag) return static_cast<LaserBase*>(node.get());
        return nullptr;
    }
    // A star inside the body at (dx, dy) from its middle, flying on along x (away from the middle),
    // so that it is still inside at the next check.
    Bullet* starAt(float dx, float dy) {
        const vorn::Vec2 m = machine.position();
        return putStar(world, {m.x + dx, m.y + dy}, dx < 0 ? 180 : 0);
    }
    // Steps until the saw starts changing ends; the frames stepped.
    int untilSawMoves(int limit) {
        return play.stepUntil([&] { return machine.sawSwitching(); }, limit);
    }
};

TEST(MachineBossTest, TheArenaPlacesTheMachineAndReadsItsFourMarkers) {
    Arena a;
    ASSERT_NE(dynamic_cast<Boss_1_1*>(a.world.boss), nullptr);
    EXPECT_EQ(a.machine.leftLimitX, 1600);
    EXPECT_EQ(a.machine.rightLimitX, 2500);
    EXPECT_EQ(a.machine.shootTopY, 420);
    EXPECT_EQ(a.machine.chaseBelowY, 230);
    EXPECT_EQ(a.machine.sawRightX, int(a.machine.contentSize().width) - 22);
    ASSERT_NE(a.gate(), nullptr);
    EXPECT_FALSE(a.machine.sawOnRight);
}

TEST(MachineBossTest, TheSawTurnsToTheCharacterOnTheBeatButNotWhileTheMachineMoves) {
    Arena a;
    a.machine.setPosition(2000, a.machine.position().y);
    // On the bridge right of it: the saw goes right at a beat, 0.2 s on its way.
    a.play.placeAt({2300, kBridgeY});
    const int first = a.untilSawMoves(kStatusFrames + 2);
    ASSERT_LE(first, kStatusFrames + 1);
    a.play.step(13);
    EXPECT_TRUE(a.machine.sawOnRight);
    EXPECT_FALSE(a.machine.sawSwitching()) << "the swap lasts 0.2 s";
    EXPECT_EQ(a.machine.saw->position().x, float(a.machine.sawRightX));
    EXPECT_EQ(a.machine.jewel->position().x, float(a.machine.sawLeftX));
    // Across, to its left: the next change comes exactly on a later beat.
    a.play.placeAt({1700, kBridgeY});
    const int second = a.untilSawMoves(kStatusFrames + 2);
    // The two swaps began `13 + second` frames apart: a whole number of beats.
    EXPECT_EQ((13 + second) % kStatusFrames, 0) << "on the 0.9 s beat";
    a.play.step(15);
    EXPECT_FALSE(a.machine.sawOnRight);

    // Low on the floor to its right, it chases: while that move runs, the saw stays put.
    a.play.placeAt({2350, kFloorY});
    a.play.stepUntil([&] { return a.machine.numberOfRunningActions() > 0; }, kStatusFrames + 2);
    ASSERT_GT(a.machine.numberOfRunningActions(), 0);
    EXPECT_TRUE(a.machine.sawOnRight) << "the beat that starts the chase turns the saw first";
    a.play.placeAt({1650, kBridgeY});
    const float startX = a.machine.position().x;
    for (int i = 0; i < 80 && a.machine.numberOfRunningActions() > 0; ++i) {
        a.play.step();
        EXPECT_TRUE(a.machine.sawOnRight) << "frame " << i << " of the chase";
    }
    EXPECT_NE(a.machine.position().x, startX);
    a.untilSawMoves(kStatusFrames + 2);
    a.play.step(13);
    EXPECT_FALSE(a.machine.sawOnRight) << "turned at the first beat after the move";
}

TEST(MachineBossTest, OnlyTheMiddleThirdOfTheJewelSideHurtsAndEveryStarThatStrikesIsSpent) {
    struct Case {
        const char* what;
        float dx, dy;
        int hits;
    };
    Arena probe;
    const float third = probe.h / 3;
    // The saw is on the left at the start: the jewel side is the right.
    const std::vector<Case> cases = {
        {"jewel side, middle", 120, 0, 1},
        {"jewel side, just inside the top of the band", 120, third - 0.5f, 1},
        {"jewel side, exactly a third above", 120, third, 0},
        {"jewel side, exactly a third below", 120, -third, 0},
        {"jewel side, just inside the bottom", 120, -third + 0.5f, 1},
        {"saw side, middle", -120, 0, 0},
    };
    for (const Case& c : cases) {
        Arena a;
        const vorn::RefPtr<Bullet> star(a.starAt(c.dx, c.dy));
        a.play.step();
        EXPECT_EQ(a.machine.hitCount, c.hits) << c.what;
        EXPECT_FALSE(star->isVisible()) << c.what << ": used up either way";
        EXPECT_TRUE(a.world.stars.empty()) << c.what;
        EXPECT_EQ(star->parent(), nullptr) << c.what;
    }
}

TEST(MachineBossTest, WhileTheSawChangesEndsAStarFromEitherSideCounts) {
    for (const float side : {-120.0f, 120.0f}) {
        Arena a;
        a.machine.setPosition(2000, a.machine.position().y);
        a.play.placeAt({2300, kBridgeY});
        ASSERT_LE(a.untilSawMoves(kStatusFrames + 2), kStatusFrames + 1);
        a.starAt(side, 0);
        a.play.step();
        EXPECT_EQ(a.machine.hitCount, 1) << "side " << side;
    }
}

TEST(MachineBossTest, AHitMakesItLungeFifteenPercentPastALowCharacterInNineTenthsOfASecond) {
    for (const float offset : {-100.0f, 300.0f}) {
        Arena a;
        a.machine.setPosition(2000, a.machine.position().y);
        // The saw faces the character, so the jewel is on the far side.
        a.machine.sawOnRight = offset > 0;
        a.play.placeAt({2000 + offset, kFloorY});
        a.starAt(offset > 0 ? -120 : 120, 0);
        a.play.step();
        ASSERT_EQ(a.machine.hitCount, 1);
        ASSERT_GT(a.machine.numberOfRunningActions(), 0) << "it lunges at once";
        const float from = a.machine.position().x;
        a.play.placeAt({1000, kBridgeY});  // out of reach while it moves
        a.play.step(54);
        EXPECT_NEAR(a.machine.position().x - from, offset * 1.15f, 12.0f) << "offset " << offset;
        EXPECT_EQ(a.machine.numberOfRunningActions(), 0) << "0.9 s";
    }
}

TEST(MachineBossTest, TheGunFiresOnlyWhileTheCharacterIsInsideTheMarkerBand) {
    struct Case {
        const char* what;
        vorn::Vec2 at;
        int shootTop;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"on the bridge, inside the band", {2300, kBridgeY}, 420, true},
        {"on the floor, below the chase line", {2450, kFloorY}, 420, false},
        {"on the bridge, above a lower top", {2300, kBridgeY}, 300, false},
        {"on the bridge left of the waking line", {1500, kBridgeY}, 420, false},
    };
    for (const Case& c : cases) {
        Arena a;
        for (const auto& marker : a.world.cameras)
            if (marker->tag() == Boss_1_1::kShootTopTag)
                marker->setPosition(marker->position().x, float(c.shootTop));
        a.machine.setPosition(1800, a.machine.position().y);
        a.play.placeAt(c.at);
        bool fired = false;
        for (int i = 0; i < 60 && !fired; ++i) {
            a.play.placeAt(c.at);
            a.play.step();
            fired = !a.machine.missiles.empty();
        }
        EXPECT_EQ(fired, c.fires) << c.what;
        EXPECT_EQ(a.machine.gunReady, !c.fires) << c.what;
    }
}

TEST(MachineBossTest, AMissileFliesThroughTheTerrainForFourteenSecondsAndGoesAtItsEndAfterTheWreckToo) {
    Arena a;
    a.play.placeAt({1800, kBridgeY});
    a.play.stepUntil([&] { return !a.machine.missiles.empty(); }, 10);
    ASSERT_EQ(a.machine.missiles.size(), 1u);
    const vorn::RefPtr<vorn::Sprite> missile = a.machine.missiles[0];
    a.play.placeAt({1000, kFloorY});  // out of its way, behind the trench's wall
    const vorn::Vec2 from = missile->position();
    a.play.step(60);
    EXPECT_NEAR(missile->position().distance(from), 20000.0f / 14, 30.0f) << "a second of its flight";
    EXPECT_NE(missile->parent(), nullptr) << "terrain does not stop it";
    for (int i = 0; i < 3; ++i) a.starAt(a.machine.sawOnRight ? -120.0f : 120.0f, 0);
    a.play.step();
    ASSERT_TRUE(a.machine.dead());
    a.play.step(60 * 13 + 30);
    EXPECT_EQ(missile->parent(), nullptr);
    EXPECT_TRUE(a.machine.missiles.empty());
}

// Its missile hits for 100 and shot; in water the character does not first bleed twice, but the rest
// of the hit happens.
TEST(MachineBossTest, AMissileHitBleedsThreeTimesDryAndOnceInWater) {
    for (const bool wet : {false, true}) {
        Arena a;
        const vorn::Vec2 at(2000, kBridgeY);
        a.play.placeAt(at);
        if (wet) {
            auto water = vorn::Sprite::create();
            water->setContentSize({36, 36});
            water->setPosition(at);
            a.world.addChild(water.get());
            a.world.waterTiles.push_back(water);
        }
        // The first missile leaves before the gun has turned; the next one, aimed, hits.
        a.play.stepUntil([&] { return a.world.damage > 0; }, 60 * 4);
        ASSERT_EQ(a.world.damage, Boss_1_1::kMissileDamage) << (wet ? "wet" : "dry");
        EXPECT_EQ(a.world.deathKind, PhysicObject::kDeathShot);
        EXPECT_EQ(particlesAt(a.world, a.world.character->getMiddlePosition()).bursts, wet ? 1 : 3)
            << (wet ? "wet" : "dry");
    }
}

TEST(MachineBossTest, SeveralStarsInOneFrameCountUpToTheDeathAndTheWreckShutsTheGate) {
    Arena a;
    std::vector<vorn::RefPtr<Bullet>> stars;
    for (int i = 0; i < 4; ++i) stars.emplace_back(a.starAt(100.0f + 10 * float(i), 0));
    a.play.step();
    EXPECT_EQ(a.machine.hitCount, 3);
    EXPECT_TRUE(a.machine.dead());
    EXPECT_TRUE(a.world.bossDestroyed);
    EXPECT_FALSE(a.machine.isVisible());
    ASSERT_NE(a.machine.wreck(), nullptr);
    EXPECT_EQ(a.machine.wreck()->parent(), a.machine.parent());
    EXPECT_EQ(a.machine.wreck()->position(),
              vorn::Vec2(a.machine.position().x, a.machine.position().y - a.h / 2));
    int spent = 0;
    for (const auto& star : stars) spent += star->parent() == nullptr;
    EXPECT_EQ(spent, 3) << "the three that struck are gone";
    EXPECT_EQ(a.world.stars.size(), 1u) << "the fourth came after the death and flies on";
    EXPECT_TRUE(a.gate()->disabled);
    // It keeps exploding, two at a time every 0.2 s, and nothing else of it runs.
    EXPECT_FALSE(a.machine.isScheduled(&Boss_1_1::updateBoss_1_1));
    EXPECT_TRUE(a.machine.isScheduled(&Boss_1_1::explode));
    // The view swings round to the wreck, which is right of the character here: the offset falls.
    a.play.placeAt({1200, kFloorY});
    a.world.cameraOffsetX = 800;
    a.play.step(10);
    EXPECT_EQ(a.world.cameraOffsetX, 700) << "1200 points a second, one 1/120 s step a frame";
}

TEST(MachineBossTest, DyingDuringTheCharacterDeathWaitThenTheRestartBringsItBackWhole) {
    Arena a;
    a.machine.setPosition(2000, a.machine.position().y);
    a.play.placeAt({2300, kFloorY});
    a.play.step(kStatusFrames + 2);  // chasing now
    a.world.damagePlayer(1000);
    a.play.step(2);
    ASSERT_TRUE(a.game.scene()->levelOver);
    a.machine.sawOnRight = false;
    for (int i = 0; i < 3; ++i) a.starAt(120, 0);
    a.play.step();
    ASSERT_TRUE(a.machine.dead());
    ASSERT_NE(a.machine.wreck(), nullptr);
    vorn::Sprite* wreck = a.machine.wreck();
    const vorn::RefPtr<vorn::Sprite> held(wreck);
    EXPECT_TRUE(a.gate()->disabled);

    a.play.stepUntil([&] { return !a.game.scene()->levelOver; }, 120);
    ASSERT_FALSE(a.game.scene()->levelOver);
    EXPECT_TRUE(a.machine.isVisible());
    EXPECT_TRUE(a.machine.gun->isVisible());
    EXPECT_EQ(a.machine.hitCount, 0);
    EXPECT_TRUE(a.machine.gunReady);
    EXPECT_EQ(a.machine.position(), a.machine.homePosition);
    EXPECT_EQ(a.machine.numberOfRunningActions(), 0) << "no move carries it off its start";
    EXPECT_EQ(wreck->parent(), nullptr) << "the earlier wreck is taken away";
    EXPECT_EQ(a.machine.wreck(), nullptr);
    EXPECT_FALSE(a.machine.isScheduled(&Boss_1_1::explode));
    EXPECT_TRUE(a.machine.isScheduled(&Boss_1_1::updateBoss_1_1));
    EXPECT_FALSE(a.world.bossDestroyed);
    a.play.step();
    EXPECT_FALSE(a.gate()->disabled) << "the gate shines again";
}

TEST(MachineBossTest, TheSawCrushesALowCharacterOnItsSideButUnderInvulnerabilityTheFightGoesOnAndIsWon) {
    {
        Arena a;
        a.play.placeAt({1700, kFloorY});  // right of it, saw turned right at the first beat
        a.play.stepUntil([&] { return a.world.damage > 254 || a.game.scene()->levelOver; },
                         2 * kStatusFrames);
        EXPECT_GE(a.world.damage, Boss_1_1::kSawDamage);
    }
    Arena a;
    a.world.powers[Power::Invulnerability] = true;
    a.play.placeAt({1700, kFloorY});
    a.play.step(3 * kStatusFrames);
    EXPECT_FALSE(a.game.scene()->levelOver);
    EXPECT_TRUE(a.machine.isScheduled(&Boss_1_1::updateBoss_1_1)) << "the machine never stops for it";
    EXPECT_TRUE(a.machine.isScheduled(&Boss_1_1::updateStatus));
    // Three stars into the jewel, wherever the saw is now.
    for (int i = 0; i < 3; ++i) {
        a.starAt(a.machine.sawOnRight ? -150.0f : 150.0f, 0);
        a.play.step(20);
    }
    EXPECT_TRUE(a.machine.dead());
    EXPECT_TRUE(a.gate()->disabled);
}

}  // namespace
