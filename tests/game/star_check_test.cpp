// The world's own star check on the real game, headless: a star stopped by a wall with its sound, a
// laser battery blown up with the bases it powers, beams that stop stars, spent stars taken out without
// hitting anything, stars far outside the level removed whatever their position, and what the check
// sees of a star thrown in a frame in which the character moves.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/scene/MenuItem.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/objects/Bullet.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserBattery.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Stars.h"

namespace {

const char* const kFlat = "fixture_flat.vornlevel";
const char* const kWalls = "fixture_walls.vornlevel";
const char* const kWallSound = "star_hit_wall_0.wav";

bool flying(const GameLayer& world, const vorn::Node* star) {
    for (const auto& node : world.stars)
        if (node.get() == star) return true;
    return false;
}

int explosionSounds() {
    int n = 0;
    for (const auto& entry : vorn::Audio::get().history())
        if (entry.name.rfind("explosion_", 0) == 0) ++n;
    return n;
}

// Explosion effects on screen: plain sprites over the objects.
int explosionsIn(const GameLayer& world) {
    int n = 0;
    for (const auto& child : world.objectBatch->children())
        if (child->zOrder() == 255 && typeid(*child) == typeid(vorn::Sprite)) ++n;
    return n;
}

LaserBattery* placeBattery(GameLayer& world, vorn::Vec2 at, std::vector<int> links) {
    auto battery = LaserBattery::createLaserBattery("it_laser_battery.png");
    battery->linkedTags.assign(links);
    return placeObject(world.objectBatch, battery, at, 250, vorn::Node::kNoTag, &world.laserBatteries);
}

LaserBase* placeBase(GameLayer& world, vorn::Vec2 at, int tag, Segment beam = {}) {
    auto base = LaserBase::createLaserBase("it_laser_base_4.png");
    base->beamLine = beam;
    return placeObject(world.objectBatch, base, at, 250, tag, &world.laserBases);
}

TEST(StarCheckTest, AStarMeetingAWallIsStoppedWithItsSound) {
    // From the middle of the shaft at x 468, walls at 396 (left) and 540 (right): the check sees the
    // star where the frame before left it, 41.7 points on each frame; the third check finds its 46-point
    // box across either wall.
    const struct {
        const char* name;
        float facing;
        int removedInFrame;
    } cases[] = {
        {"right", 1, 3},
        {"left", -1, 3},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kWalls);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        ASSERT_EQ(play.body().getMiddlePosition().x, 468);
        play.body().setScaleX(c.facing);
        vorn::Audio::get().clearHistory();
        play.press(vorn::keys::kS);
        ASSERT_EQ(world.stars.size(), 1u) << c.name;
        vorn::RefPtr<vorn::Node> star = world.stars.front();
        int frame = 0;
        while (flying(world, star.get()) && frame < 10) {
            play.step();
            ++frame;
        }
        EXPECT_EQ(frame, c.removedInFrame) << c.name;
        EXPECT_EQ(star->parent(), nullptr) << c.name << ": off the screen too";
        EXPECT_EQ(timesPlayed(kWallSound), 1) << c.name;
        EXPECT_LT(std::abs(star->position().x - (c.facing > 0 ? 540 : 396)), 23) << c.name;
    }
}

TEST(StarCheckTest, AStarBlowsUpABatteryAndShutsDownTheBasesItPowers) {
    const struct {
        const char* name;
        std::vector<int> links;
        std::vector<int> disabledBefore;  // bases already shut down
        int explosions;                   // and as many explosion sounds
    } cases[] = {
        {"no links: only the battery goes", {}, {}, 0},
        {"a link to no base", {99}, {}, 0},
        {"one base", {10}, {}, 1},
        {"two bases, one shake", {10, 11}, {}, 2},
        {"a base already shut down makes no second blast", {10, 11}, {11}, 1},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        LaserBattery* battery = placeBattery(world, {700, 150}, c.links);
        LaserBase* first = placeBase(world, {900, 300}, 10);
        LaserBase* second = placeBase(world, {1000, 300}, 11);
        for (int tag : c.disabledBefore) (tag == 10 ? first : second)->disabled = true;
        bool linked[2] = {false, false};
        for (int tag : c.links) {
            if (tag == 10) linked[0] = true;
            if (tag == 11) linked[1] = true;
        }
        Bullet* star = putStar(world, {690, 160});
        vorn::Audio::get().clearHistory();
        play.step();
        EXPECT_FALSE(battery->isVisible()) << c.name;
        EXPECT_FALSE(flying(world, star)) << c.name;
        EXPECT_EQ(first->disabled, linked[0]) << c.name;
        EXPECT_EQ(second->disabled, linked[1]) << c.name;
        EXPECT_EQ(explosionSounds(), c.explosions) << c.name;
        EXPECT_EQ(explosionsIn(world), c.explosions) << c.name;
        EXPECT_EQ(game.scene()->numberOfRunningActions(), c.explosions > 0 ? 1 : 0) << c.name << ": shaken";

        // A second star passes where the battery was; a restart brings it and its bases back.
        Bullet* next = putStar(world, {690, 160}, 90);
        play.step();
        EXPECT_TRUE(flying(world, next)) << c.name;
        world.restartLevel();
        EXPECT_TRUE(battery->isVisible()) << c.name;
        EXPECT_FALSE(first->disabled || second->disabled) << c.name;
    }
}

TEST(StarCheckTest, ABeamStopsAStarThatComesWithinNinePointsOfItsBox) {
    // The star's box reaches 23 points from its centre; a beam along an axis is met 9 points to either
    // side, so a star up to 32 points off is stopped.
    const struct {
        const char* name;
        Segment beam;
        vorn::Vec2 star;
        bool on, disabled;
        bool stopped;
    } cases[] = {
        {"vertical, 32 off", {600, 400, 600, 72}, {632, 200}, true, false, true},
        {"vertical, 33 off", {600, 400, 600, 72}, {633, 200}, true, false, false},
        {"vertical, 32 off on the other side", {600, 400, 600, 72}, {568, 200}, true, false, true},
        {"horizontal, 32 off", {300, 250, 900, 250}, {600, 218}, true, false, true},
        {"horizontal, 33 off", {300, 250, 900, 250}, {600, 283}, true, false, false},
        {"slanted: only the beam itself", {300, 100, 900, 400}, {600, 250}, true, false, true},
        {"slanted, just clear of the box", {300, 100, 900, 400}, {600, 290}, true, false, false},
        {"a beam that is off", {600, 400, 600, 72}, {600, 200}, false, false, false},
        {"a base shut down by its battery", {600, 400, 600, 72}, {600, 200}, true, true, false},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        LaserBase* base = placeBase(world, {c.beam.x1, c.beam.y1}, 20, c.beam);
        base->on = c.on;
        base->disabled = c.disabled;
        Bullet* star = putStar(world, c.star, 90);
        vorn::Audio::get().clearHistory();
        play.step();
        EXPECT_EQ(!flying(world, star), c.stopped) << c.name;
        EXPECT_EQ(timesPlayed(kWallSound), 0) << c.name << ": a beam makes no sound";
    }
}

TEST(StarCheckTest, ASpentStarIsTakenOutAndHitsNothingMore) {
    GameScenario game;
    CharacterPlay play(game, kWalls);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // Across the shaft's right wall and inside a battery: hidden (a pit swallowed it, an enemy took it).
    LaserBattery* battery = placeBattery(world, {540, 150}, {});
    vorn::RefPtr<Bullet> star(putStar(world, {540, 150}));
    star->setVisible(false);
    vorn::Audio::get().clearHistory();
    play.step();
    EXPECT_FALSE(flying(world, star.get()));
    EXPECT_EQ(star->parent(), nullptr);
    EXPECT_TRUE(battery->isVisible());
    EXPECT_EQ(timesPlayed(kWallSound), 0);
}

TEST(StarCheckTest, AStarFarOutsideTheLevelIsRemovedWhateverItsPosition) {
    // fixture_walls: tiles from x 360 to 1044 and y 72 to 432, the exit at x 1386; a star more than a
    // screen (960 by 640) outside that box is gone.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        vorn::Vec2 at;
        bool removed;
    } cases[] = {
        {{2345, 300}, false},   {{2347, 300}, true},  {{-599, 300}, false},   {{-601, 300}, true},
        {{1000, 1071}, false},  {{1000, 1073}, true}, {{1000, -567}, false},  {{1000, -569}, true},
        {{1e30f, 1e30f}, true}, {{kInf, 300}, true},  {{-kInf, -kInf}, true}, {{std::nanf(""), 300}, true},
    };
    GameScenario game;
    CharacterPlay play(game, kWalls);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    for (const auto& c : cases) {
        // Straight up: nothing in the way.
        Bullet* star = putStar(world, c.at, 90);
        play.step();
        EXPECT_EQ(!flying(world, star), c.removed) << c.at.x << ", " << c.at.y;
        world.stars.clear();
    }

    // Held for a minute, the star button keeps only the stars still on their way out.
    GameHud& hud = *game.scene()->hud;
    play.placeAt({1300, 120});
    holdStarButton(hud, 9);
    size_t most = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        play.step();
        most = std::max(most, world.stars.size());
    }
    releaseStarButton(hud, 9);
    EXPECT_LE(most, 3u) << "about 2000 points to fly out at 41.7 a frame, one star every 16 frames";
    play.step(60);
    EXPECT_TRUE(world.stars.empty());
}

// The check runs before the character's box is refreshed and before the star's own flight: a star
// thrown by the star button in a frame in which the character runs leaves from the middle of the box as
// the frame began and is checked there; it flies on afterwards in the same frame.
TEST(StarCheckTest, AStarThrownInTheFrameTheCharacterMovesIsCheckedWhereTheBoxStood) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    GameHud& hud = *game.scene()->hud;
    play.press(vorn::keys::kD);
    play.step(40);
    const vorn::Vec2 before = play.body().getMiddlePosition();
    ASSERT_EQ(before, play.body().position());
    // 48 wide: from 5 points ahead of where the box stands to 53.
    LaserBattery* battery = placeBattery(world, before + vorn::Vec2(29, 0), {});
    holdStarButton(hud, 3);
    play.step();
    releaseStarButton(hud, 3);
    ASSERT_EQ(world.stars.size(), 1u);
    const vorn::RefPtr<vorn::Node> star = world.stars.front();
    EXPECT_GT(play.body().position().x, before.x + 11) << "the character ran on in that frame";
    EXPECT_EQ(play.body().getMiddlePosition(), play.body().position()) << "the box refreshed after";
    EXPECT_EQ(star->position(), before + vorn::Vec2(2500.0f / 60, 0)) << "thrown from the box as it stood";
    EXPECT_TRUE(battery->isVisible()) << "checked at the throw, not where the character or the star went";
    play.step();
    EXPECT_FALSE(battery->isVisible()) << "seen 41.7 points on in the next frame";
    EXPECT_TRUE(world.stars.empty());
    EXPECT_EQ(star->parent(), nullptr);
}

}  // namespace
