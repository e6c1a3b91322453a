// Counts every allocation of the program, to show that the world's star check and the stars' own
// flight allocate nothing from frame to frame: 20 stars in flight past a laser battery and a beam. (A
// star that stops is an event, like a throw: the engine spends allocations taking a node off the stage
// and playing a sound.) A program of its own, as it replaces the global operator new.

#include <gtest/gtest.h>

#include <vector>

#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/objects/Bullet.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserBattery.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Stars.h"

namespace {

constexpr int kStars = 20;

// Allocations made by `frames` frames of the star check and every star's flight.
long allocationsOver(GameLayer& world, int frames) {
    const float dt = 1.0f / 60;
    std::vector<Bullet*> stars = starsOf(world);
    const long before = vorn::testing::allocations;
    for (int i = 0; i < frames; ++i) {
        world.checkBullets(dt);
        for (Bullet* star : stars)
            if (star->parent()) star->updateBullet(dt);
    }
    return vorn::testing::allocations - before;
}

TEST(StarCheckAllocationTest, TwentyStarsInFlightAreCheckedWithoutAllocating) {
    GameScenario game;
    CharacterPlay play(game, "fixture_walls.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    auto battery = LaserBattery::createLaserBattery("it_laser_battery.png");
    const int links[] = {30};
    battery->linkedTags.assign(links);
    placeObject(world.objectBatch, battery, {1500, 600}, 250, vorn::Node::kNoTag, &world.laserBatteries);
    auto base = LaserBase::createLaserBase("it_laser_base_4.png");
    base->beamLine = {1600, 900, 1600, 72};
    placeObject(world.objectBatch, base, {1600, 900}, 250, 30, &world.laserBases);

    // Up the shaft, side by side, clear of everything for 20 frames.
    for (int i = 0; i < kStars; ++i) putStar(world, {420 + 5.0f * i, 120}, 90);
    EXPECT_EQ(allocationsOver(world, 20), 0) << "in flight";
    ASSERT_EQ(world.stars.size(), size_t(kStars));
}

}  // namespace
