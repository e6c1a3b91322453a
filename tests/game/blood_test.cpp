// Blood in a running level, headless: stains recorded in the level's ring only once an attempt is under
// way and kept in the save store, the ring wrapping, crowded stains thinning out, stored stains coming
// back (and making a blade near them bloody), bursts and body parts, red water, and stains whose
// coordinates no level could hold.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/DrawnArt.h"
#include "game/support/GameScenario.h"

namespace {

using vorn::Vec2;

// The length of the stain ring these tests expect: slots run from 0 to 99, and the write index
// goes back to 0 after the hundredth stain.
constexpr int kSlots = 100;

// One slot of the ring as the save store holds it, in whole points. An x of 0 marks the slot as
// empty.
struct StoredStain {
    int x, y;
};

// Reads both coordinates of one slot. A slot that was never written reads (0, 0), so the tests can
// check that nothing was stored without a separate query.
StoredStain stored(vorn::Store& store, int slot) {
    return {store.getInt(SavedKeys::bloodX(0, 1, slot)), store.getInt(SavedKeys::bloodY(0, 1, slot))};
}

// Writes the coordinates only and leaves the ring's pointer alone; a test that needs the pointer
// sets it itself. Call it before the level starts, because stored stains are picked up at that
// moment.
void storeStain(vorn::Store& store, int slot, int x, int y) {
    store.setInt(SavedKeys::bloodX(0, 1, slot), x);
    store.setInt(SavedKeys::bloodY(0, 1, slot), y);
}

// The particle systems among the world's children, in the order they were added.
std::vector<vorn::ParticleSystem*> particlesOf(GameLayer& world) {
    // The pointers do not own the systems, and a burst removes itself when it finishes, so fetch
    // the list again after stepping instead of reusing an old one.
    std::vector<vorn::ParticleSystem*> found;
    for (const auto& child : world.children())
        if (auto* system = dynamic_cast<vorn::ParticleSystem*>(child.get())) found.push_back(system);
    return found;
}

// The burst sprites of exploding bodies, beside the character.
int bloodsplosions(GameLayer& world) {
    // Bursts are recognised by their z order of 255 in the object batch and by nothing else, so
    // any other object given that order would be counted too.
    int count = 0;
    for (const auto& child : world.objectBatch->children())
        if (child.get() != world.character && child->zOrder() == 255) ++count;
    return count;
}

// Loads the named file afresh and compares angle, texture and particle limit. A file that fails to
// load gives false, and two effects alike in all three values cannot be told apart here.
bool sameEffect(const vorn::ParticleSystem& system, const char* file) {
    const auto config = vorn::ParticleConfig::load(file);
    return config && system.config().angle == config->angle &&
           system.config().textureFileName == config->textureFileName &&
           system.config().maxParticles == config->maxParticles;
}

// The two cases lie on either side of the half second: at 60 frames a second, 24 frames are 0.4 s
// and 36 frames are 0.6 s. Both deaths paint a stain, but only the later one may reach the store.
TEST(BloodStains, ADeathStoresItsStainOnlyAfterTheFirstHalfSecondOfTheAttempt) {
    struct Case {
        int framesBeforeDeath;
        bool stored;
    };
    for (const Case c : {Case{24, false}, Case{36, true}}) {
        SCOPED_TRACE(c.framesBeforeDeath);
        GameScenario game;
        CharacterPlay play(game, "fixture_flat.vornlevel");
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.restartLevel();  // levelTime from 0
        play.step(c.framesBeforeDeath);
        // Taken before the blow, because the stored stain is compared with this position cut to
        // whole points.
        const Vec2 at = play.body().position();
        world.damagePlayer(2000);
        play.step();
        ASSERT_TRUE(game.scene()->levelOver);
        EXPECT_EQ(world.bloodSprites.size(), 1u) << "the stain shows either way";

        // No save is asked for here: the death itself must have written the stain. Reopening the
        // store shows that the values outlast the open one.
        game.reopenStore();
        EXPECT_EQ(game.store().getInt(SavedKeys::bloodPointer(0, 1)), c.stored ? 1 : 0);
        const StoredStain s = stored(game.store(), 0);
        EXPECT_EQ(s.x, c.stored ? int(at.x) : 0);
        EXPECT_EQ(s.y, c.stored ? int(at.y) : 0);

        // The restart keeps the stain on screen.
        play.stepUntil([&] { return !game.scene()->levelOver; }, 120);
        EXPECT_EQ(world.bloodSprites.size(), 1u);
        EXPECT_EQ(world.bloodSprites[0]->parent(), &world);
    }
}

// Reaching the exit keeps the attempt's stains as a death restart does.
TEST(BloodStains, ReachingTheExitStoresTheStains) {
    GameScenario game;
    CharacterPlay play(game, "fixture_flat.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // Puts the attempt past its first half second, so that the splash below is recorded and not
    // merely painted.
    world.levelTime = 1;
    world.splashBloodAt(Vec2(700, 130));
    // Starts 30 points short of the door at the character's present height, close enough for the
    // level to finish within two frames.
    play.placeAt({world.endDoorLeft - 30, play.body().position().y});
    play.step(2);
    ASSERT_TRUE(world.levelFinished);
    game.reopenStore();
    EXPECT_EQ(game.store().getInt(SavedKeys::bloodPointer(0, 1)), 1);
    EXPECT_EQ(stored(game.store(), 0).x, 700);
    EXPECT_EQ(stored(game.store(), 0).y, 130);
}

// Fills the ring exactly, then adds one stain more. That stain takes slot 0, while slots 1 to 99
// must keep what they had.
TEST(BloodStains, TheRingWrapsAfterAHundredAndTheOldestIsReplaced) {
    GameScenario game;
    ASSERT_TRUE(game.startLevel(GameScenario::fixture("fixture_flat.vornlevel")));
    GameLayer& world = *game.world();
    world.levelTime = 1;
    // Far enough apart that none crowds another.
    auto spot = [](int i) { return Vec2(float(100 + 60 * (i % 40)), float(200 + 60 * (i / 40))); };
    for (int i = 0; i < kSlots; ++i) world.splashBloodAt(spot(i));
    EXPECT_EQ(world.bloodStainIndex, 0) << "a full ring points at its oldest slot again";
    // The fractions show how points are stored: 2999.5 becomes 2999 and 333.7 becomes 333, cut and
    // not rounded. The x also lies beyond the grid, whose last column is at 2440, so this stain
    // crowds none of the others.
    world.splashBloodAt(Vec2(2999.5f, 333.7f));
    EXPECT_EQ(world.bloodStainIndex, 1);
    EXPECT_EQ(world.bloodSprites.size(), size_t(kSlots + 1))
        << "the ring bounds what is kept, not the screen";

    // Nobody dies or reaches the exit in this test, so the ring has to be written out by hand
    // before the store is reopened.
    game.scene()->saveBloodInfo();
    game.reopenStore();
    EXPECT_EQ(game.store().getInt(SavedKeys::bloodPointer(0, 1)), 1);
    const StoredStain first = stored(game.store(), 0), second = stored(game.store(), 1),
                      last = stored(game.store(), kSlots - 1);
    EXPECT_EQ(first.x, 2999);
    EXPECT_EQ(first.y, 333);
    // From the grid, spot 1 is (160, 200) and spot 99 is (1240, 320): column 19 of row 2.
    EXPECT_EQ(second.x, int(spot(1).x));
    EXPECT_EQ(last.x, int(spot(kSlots - 1).x));
    EXPECT_EQ(last.y, int(spot(kSlots - 1).y));
}

// The eight splashes run from x 500 to x 535 and fall into two neighbouring cells, centred on 486
// and 522. They still count as one crowd, so crowding goes by distance and not by sharing a cell.
TEST(BloodStains, EightOnOneSpotLeaveSevenTheOldestGoing) {
    GameScenario game;
    ASSERT_TRUE(game.startLevel(GameScenario::fixture("fixture_flat.vornlevel")));
    GameLayer& world = *game.world();
    world.splashBloodAt(Vec2(2000, 300));  // far off: never counted
    // Holds a reference to each stain, so that the one taken off the screen is still alive when
    // its parent is checked below.
    std::vector<vorn::RefPtr<vorn::Node>> crowd;
    for (int i = 0; i < 8; ++i) {
        world.splashBloodAt(Vec2(float(500 + 5 * i), 300));
        crowd.push_back(world.bloodSprites.back());
    }
    // One lone stain and eight crowded ones make nine, less the one that was thinned out.
    ASSERT_EQ(world.bloodSprites.size(), 8u);
    EXPECT_EQ(crowd[0]->parent(), nullptr) << "the oldest of the crowd is gone from the screen";
    EXPECT_EQ(world.bloodSprites[0]->position(), Vec2(1998, 306)) << "the lone stain stays first";
    // The indices match because the removal closes the gap: crowd[i] was added at place i + 1,
    // behind the lone stain, and moved down by one when crowd[0] went.
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(world.bloodSprites[size_t(i)], crowd[size_t(i)]);
        EXPECT_EQ(crowd[size_t(i)]->parent(), &world);
        EXPECT_EQ(crowd[size_t(i)]->zOrder(), 300);
    }
}

TEST(BloodStains, AStainSitsOnItsCellAndGrowsUnlessItIsRestored) {
    GameScenario game;
    vorn::Store& store = game.store();
    // Stored before the level starts, which is when the ring is read. Only slots 5 and 7 may give
    // a sprite.
    storeStain(store, 5, 500, 150);
    storeStain(store, 6, 0, 200);  // an x of 0 is an empty slot, whatever its y
    storeStain(store, 7, -40, 150);
    store.setInt(SavedKeys::bloodPointer(0, 1), 8);
    ASSERT_TRUE(game.startLevel(GameScenario::fixture("fixture_flat.vornlevel")));
    GameLayer& world = *game.world();

    ASSERT_EQ(world.bloodSprites.size(), 2u);
    // Whole cells of 36 towards zero, then the cell's centre.
    EXPECT_EQ(world.bloodSprites[0]->position(), Vec2(486, 162));
    // For x, -40 / 36 cuts to -1, and -36 + 18 gives -18. Rounding down instead would give -54.
    EXPECT_EQ(world.bloodSprites[1]->position(), Vec2(-18, 162));
    EXPECT_EQ(world.bloodSprites[0]->scale(), 1.0f) << "restored at full size at once";
    EXPECT_EQ(world.bloodStainIndex, 8) << "restored stains are not recorded again";
    // The slot is loaded as it was stored even though nothing is painted for it.
    EXPECT_EQ(world.bloodStains[6], Vec2(0, 200));

    // Takes the attempt past its first half second; otherwise the next splash would not move the
    // index from 8 to 9.
    game.stepSeconds(1.0f);
    world.splashBloodAt(Vec2(900, 300));
    vorn::Node* fresh = world.bloodSprites.back().get();
    // Checked before any frame runs, while the growth has not begun.
    EXPECT_EQ(fresh->scale(), 0.0f);
    game.stepSeconds(0.2f);
    EXPECT_EQ(fresh->scale(), 1.0f) << "grown in 0.15 s";
    EXPECT_EQ(world.bloodStainIndex, 9);
}

// The level with a blade by the left edge, 20 points from x 0, and one further in, as a level file from
// anywhere may hold it. The edge blade stands above the origin, where the character appears for the first
// frames of a level and would bloody it by touch.
std::string bladeLevel(GameScenario& game) {
    // The blades' positions, (20, 400) and (800, 300), are looked up by exact equality in the test
    // below, so change them in both places together.
    return game.writeFile("blades.vornlevel",
                          "{\"pieces\": [\n"
                          "[1, 0, 0, 0, \"it_character.png\", 162, 90, 0, 0, 0, 0, []],\n"
                          "[2, 0, 0, 0, \"da_blade_0.png\", 20, 400, 0, 0, 0, 0, []],\n"
                          "[3, 0, 0, 0, \"da_blade_0.png\", 800, 300, 0, 0, 0, 0, []]\n"
                          "]}");
}

// Finds a sprite by its exact position. If none is there the result is empty and equals neither
// blade frame, so a misplaced blade fails the test instead of passing as a dry one.
std::string frameAt(GameLayer& world, Vec2 at) {
    for (const auto& child : world.objectBatch->children()) {
        auto* sprite = dynamic_cast<vorn::Sprite*>(child.get());
        if (sprite && child->position() == at && sprite->spriteFrame()) return sprite->spriteFrame()->name();
    }
    return "";
}

// A stain counts when it is less than 30 points from the blade, its x is not 0 and its slot is
// below 50. The stain at (25, 412) is 13 points from the edge blade and counts. The one at (0,
// 410) is about 22 points away but marks an empty slot. The pointer is never set here, so the
// check cannot depend on it.
TEST(BloodStains, ABladeStartsBloodyOnlyNearAWrittenStainOfTheFirstFifty) {
    struct Case {
        const char* what;
        // A slot of -1 stores nothing at all.
        int slot, x, y;
        // The first flag is for the edge blade at (20, 400), the second for the one at (800, 300).
        bool nearBloody, farBloody;
    };
    for (const Case c : {Case{"nothing stored: every slot reads (0, 0)", -1, 0, 0, false, false},
                         Case{"an empty slot with a y beside the edge blade", 3, 0, 410, false, false},
                         Case{"a stain 29 points off, slot 49", 49, 800, 329, false, true},
                         Case{"a stain 30 points off", 2, 830, 300, false, false},
                         Case{"a stain in slot 50", 50, 800, 300, false, false},
                         Case{"a stain beside the edge blade", 0, 25, 412, true, false}}) {
        SCOPED_TRACE(c.what);
        GameScenario game;
        // Has to come before the level starts, since a blade takes its starting frame from the
        // store.
        if (c.slot >= 0) storeStain(game.store(), c.slot, c.x, c.y);
        ASSERT_TRUE(game.startLevel(bladeLevel(game)));
        GameLayer& world = *game.world();
        EXPECT_EQ(frameAt(world, Vec2(20, 400)), c.nearBloody ? "da_blade_0_b.png" : "da_blade_0.png");
        EXPECT_EQ(frameAt(world, Vec2(800, 300)), c.farBloody ? "da_blade_0_b.png" : "da_blade_0.png");
    }
}

// Whatever a store or a caller holds, a stain is painted and kept without overflow, and what is
// written back stays within the range whole points are kept in.
TEST(BloodStains, CoordinatesNoLevelCouldHoldAreKeptInRange) {
    const float huge = std::numeric_limits<float>::max(), inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int limit = int(GameLayer::kStainCoordinateLimit);

    GameScenario game;
    vorn::Store& store = game.store();
    // Both slots have an x other than 0, so both are painted in spite of their extreme values,
    // which gives the two sprites expected below.
    storeStain(store, 0, INT_MAX, INT_MIN);
    storeStain(store, 1, INT_MIN, INT_MAX);
    store.setInt(SavedKeys::bloodPointer(0, 1), INT_MAX);
    vorn::clearLogHistory();
    ASSERT_TRUE(game.startLevel(GameScenario::fixture("fixture_flat.vornlevel")));
    GameLayer& world = *game.world();
    EXPECT_EQ(world.bloodStainIndex, 0) << "a pointer outside the ring starts it at 0";
    EXPECT_EQ(world.bloodSprites.size(), 2u);

    world.levelTime = 1;
    // Each point goes wrong in its own way: too large, infinite, NaN in x, NaN in y, and finite
    // but beyond the limit. They fill slots 0 to 4 in this order, replacing the two loaded
    // extremes.
    for (Vec2 p : {Vec2(huge, -huge), Vec2(-inf, inf), Vec2(nan, 300), Vec2(300, nan), Vec2(1e9f, 1e9f)})
        world.splashBloodAt(p);
    EXPECT_EQ(world.bloodStainIndex, 5);
    EXPECT_EQ(world.bloodStains[0], Vec2(float(limit), float(-limit)));
    EXPECT_EQ(world.bloodStains[2].x, 0.0f) << "a NaN keeps the slot empty";
    for (const auto& stain : world.bloodSprites) {
        // The 18 is half a cell, as a stain sits on the centre of its cell. A NaN position would
        // fail as well, because every ordered comparison with NaN is false.
        EXPECT_LE(std::abs(stain->position().x), float(limit) + 18);
        EXPECT_LE(std::abs(stain->position().y), float(limit) + 18);
    }

    game.scene()->saveBloodInfo();
    game.reopenStore();
    for (int i = 0; i < kSlots; ++i) {
        const StoredStain s = stored(game.store(), i);
        EXPECT_LE(std::abs(s.x), limit) << "slot " << i;
        EXPECT_LE(std::abs(s.y), limit) << "slot " << i;
    }
    // The NaN in y became 0, while the x of 300 keeps this slot in use.
    EXPECT_EQ(stored(game.store(), 3).y, 0);
    EXPECT_EQ(game.store().getInt(SavedKeys::bloodPointer(0, 1)), 5);
}

// Once the level is over, bleeding the character adds no burst, but bleeding at a given point
// still does.
TEST(BloodBursts, TheCharactersBurstWaitsForTheNextAttemptAPointsBurstDoesNot) {
    GameScenario game;
    CharacterPlay play(game, "fixture_flat.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.bleedCharacter();
    std::vector<vorn::ParticleSystem*> bursts = particlesOf(world);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->position(), play.body().getMiddlePosition());
    EXPECT_EQ(bursts[0]->zOrder(), 500);
    EXPECT_TRUE(bursts[0]->isAutoRemoveOnFinish());
    EXPECT_TRUE(sameEffect(*bursts[0], "bloodDrops.plist"));
    // Two seconds, enough for the burst to end. The pointers gathered above must not be used after
    // this.
    play.step(120);
    EXPECT_TRUE(particlesOf(world).empty()) << "a burst removes itself when it is done";

    // The flag is set directly instead of killing the character, so the particle systems counted
    // below come from the two bleed calls alone.
    game.scene()->levelOver = true;
    world.bleedCharacter();
    EXPECT_TRUE(particlesOf(world).empty());
    world.bleedAtPosition(Vec2(640, 200));
    bursts = particlesOf(world);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->position(), Vec2(640, 200));
}

// The sign of the horizontal speed picks the effect: positive takes the L files, negative the R
// files and zero the plain ones. The vertical speeds of 3 and -7 make no difference. The file with
// the 2 in its name is added first.
TEST(BloodBursts, BodyPartsFlyAwayFromTheRunAndTheBurstIsPulledToTheKiller) {
    struct Case {
        Vec2 velocity;
        const char* first;
        const char* second;
    };
    for (const Case c : {Case{{5, 0}, "bodyPartsL2.plist", "bodyPartsL.plist"},
                         Case{{-5, 3}, "bodyPartsR2.plist", "bodyPartsR.plist"},
                         Case{{0, -7}, "bodyParts2.plist", "bodyParts.plist"}}) {
        SCOPED_TRACE(c.first);
        GameScenario game;
        CharacterPlay play(game, "fixture_flat.vornlevel");
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.velocity = c.velocity;
        // The killer is never added to the world; only its position, 60 points to the right,
        // matters as the place the burst is pulled to.
        auto killer = vorn::Sprite::create("da_blade_0.png");
        const Vec2 from = play.body().position();
        killer->setPosition(from + Vec2(60, 0));
        world.explodeBodyParts(killer.get());
        const std::vector<vorn::ParticleSystem*> parts = particlesOf(world);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_TRUE(sameEffect(*parts[0], c.first));
        EXPECT_TRUE(sameEffect(*parts[1], c.second));
        for (auto* part : parts) {
            EXPECT_EQ(part->position(), from);
            EXPECT_EQ(part->zOrder(), 500);
        }
        ASSERT_EQ(bloodsplosions(world), 1);
        vorn::Node* burst = nullptr;
        for (const auto& child : world.objectBatch->children())
            if (child.get() != world.character && child->zOrder() == 255) burst = child.get();
        // Keeps the burst alive after the world lets go of it, so that its parent can still be
        // read at the end.
        const vorn::RefPtr<vorn::Node> held(burst);
        play.step(6);  // 0.1 s of the 0.2 s pull
        // Half of a steady 60 point pull is 30 points. At 5 points a frame, the bounds of 20 and
        // 40 leave room for a frame or two either way.
        EXPECT_GT(held->position().x, from.x + 20);
        EXPECT_LT(held->position().x, from.x + 40);
        play.step(20);
        EXPECT_EQ(held->parent(), nullptr) << "removed once its animation has played";
    }
}

// Under invulnerability lava throws the body apart every step; what it throws goes again.
TEST(BloodBursts, LavaUnderInvulnerabilityLeavesNoPileOfBursts) {
    GameScenario game;
    CharacterPlay play(game, "fixture_lava.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // This power is the character's invulnerability; without it the lava would end the level.
    world.powers[1] = true;
    play.placeAt({540, 120});
    // Two steps a frame, each bursting; a burst lives as long as its animation, so the count levels off.
    play.step(90);
    // Taken after 1.5 s, when old bursts should be going as fast as new ones come. The same count
    // another 1.5 s later shows that the number is steady.
    const int settled = bloodsplosions(world);
    play.step(90);
    EXPECT_FALSE(game.scene()->levelOver);
    // Without this, a run in which the lava never threw anything would pass with 0 equal to 0.
    EXPECT_GT(settled, 0);
    EXPECT_EQ(bloodsplosions(world), settled) << "no pile builds up";
    // Takes the character out of the lava, so that nothing new is thrown and two seconds clear
    // what is left.
    play.placeAt({162, 200});
    play.step(120);
    EXPECT_EQ(bloodsplosions(world), 0);
    EXPECT_TRUE(particlesOf(world).empty());
}

TEST(BloodInWater, TheWaterAroundTheCharacterReddensOutwardsAndClearsAgain) {
    GameScenario game;
    CharacterPlay play(game, "fixture_water.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // Gives the first water tile whose box holds the point, or null where there is no water. The
    // results are checked before they are used.
    auto tileAt = [&](float x, float y) -> vorn::Node* {
        for (const auto& tile : world.waterTiles)
            if (tile->boundingBox().containsPoint(Vec2(x, y))) return tile.get();
        return nullptr;
    };
    // Counts the tiles with a running action. A tint is such an action, so 0 means that no water
    // is changing colour.
    auto busy = [&] {
        int n = 0;
        for (const auto& tile : world.waterTiles) n += tile->numberOfRunningActions() != 0;
        return n;
    };

    // This point is dry: the call reports false and must leave all the water alone.
    EXPECT_FALSE(world.bleedInWaterAtPosition(Vec2(300, 150)));
    EXPECT_EQ(busy(), 0);

    const Vec2 middle(730, 150);
    ASSERT_TRUE(world.bleedInWaterAtPosition(middle));
    vorn::Node* under = tileAt(738, 150);   // holds the sample point 8 points right of the middle
    vorn::Node* far = tileAt(990, 150);     // the last column of samples, 260 points off
    vorn::Node* beyond = tileAt(450, 150);  // holds no sample point
    ASSERT_TRUE(under && far && beyond);
    EXPECT_NE(under->numberOfRunningActions(), 0);
    EXPECT_NE(far->numberOfRunningActions(), 0);
    EXPECT_EQ(beyond->numberOfRunningActions(), 0);

    // Green and blue drop by 225 less the distance / 1.45, and never by less than 0. At distance 0
    // they are 30, at 260 about 209, and from about 326 points on they stay at 255. The distance
    // is measured from the tile's own position, not from the sample point that hit it.
    auto expectRed = [&](vorn::Node* tile) {
        const float d = tile->position().distance(middle);
        const auto g = uint8_t(int(255 - std::max(0.0f, 225 - d / 1.45f)));
        EXPECT_EQ(tile->color().r, 255);
        EXPECT_NEAR(tile->color().g, g, 1);
        EXPECT_NEAR(tile->color().b, g, 1);
    };
    game.stepSeconds(0.5f);  // both tints have reached their red
    expectRed(under);
    expectRed(far);
    // By the formula above, below 60 means that the tile's position is less than 43.5 points from
    // the middle.
    EXPECT_LT(under->color().g, 60) << "strongest beside the character";
    game.stepSeconds(4.0f);
    expectRed(under);
    // By now 17.5 s have passed since the bleeding began; the tint must be back to white and its
    // actions finished.
    game.stepSeconds(13.0f);
    EXPECT_EQ(under->color(), vorn::Color3B::white());
    EXPECT_EQ(busy(), 0);
}

// Drawn: the water beside the character shows red.
TEST(BloodInWater, TheRedShowsInTheDrawnWater) {
    GameScenario game;
    DrawnArt art;
    ASSERT_TRUE(art.renderer.isReady());
    CharacterPlay play(game, "fixture_water.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    play.placeAt({740, 120});
    play.step(2);
    // The water's pixel at a world point on screen.
    auto waterAt = [&](Vec2 p) {
        // The pixel rows run from the top down while the world's y runs upwards, hence h - 1 - y,
        // with four bytes to a pixel. A point off the screen fails the test and returns early,
        // before it could index outside the buffer.
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(art.renderer.readPixels(rgba, w, h));
        const Vec2 screen = world.convertToWorldSpace(p);
        const bool onScreen = screen.x >= 0 && screen.x < float(w) && screen.y >= 0 && screen.y < float(h);
        EXPECT_TRUE(onScreen);
        if (!onScreen) return vorn::Color3B{};
        const size_t at = (size_t(h - 1 - int(screen.y)) * size_t(w) + size_t(screen.x)) * 4;
        return vorn::Color3B{rgba[at], rgba[at + 1], rgba[at + 2]};
    };
    // Some 60 points to the left of the character and above its position, so that the sample shows
    // water and not the character.
    const Vec2 beside(680, 190);
    // Must be read before the bleeding starts, as it is what the reddened pixel is compared with.
    const vorn::Color3B besideBefore = waterAt(beside);
    const std::string shots = VORN_TEST_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(art.renderer.saveScreenshot(shots + "/blood_water_before.png"));

    ASSERT_TRUE(world.bleedInWaterAtPosition(play.body().getMiddlePosition()));
    game.stepSeconds(0.5f);
    EXPECT_TRUE(art.renderer.saveScreenshot(shots + "/blood_red_water.png"));
    const vorn::Color3B besideAfter = waterAt(beside);
    // Green and blue each have to fall by more than 40, while red may lose 10 at most. The sums
    // are made as int, so adding to a bright channel does not wrap at 255.
    EXPECT_LT(besideAfter.g + 40, besideBefore.g) << "green and blue go, red stays";
    EXPECT_LT(besideAfter.b + 40, besideBefore.b);
    EXPECT_GE(besideAfter.r + 10, besideBefore.r);
}

}  // namespace
