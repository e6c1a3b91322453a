// Counts every allocation of the program, to show that the lasers' per-frame functions allocate
// nothing: the bases, the switch and the sweeping turret of the lasers fixture updating, and the world
// drawing their beams, with the character standing apart and then holding the switch down. A program
// of its own, as it replaces the global operator new.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserSwitch.h"
#include "game/objects/LaserTurret.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"

namespace {

struct Lasers {
    std::vector<LaserBase*> bases;
    std::vector<LaserSwitch*> switches;
    std::vector<LaserTurret*> turrets;
    GameLayer& world;
    vorn::NullRenderer renderer;

    explicit Lasers(GameLayer& w) : world(w) {
        for (const auto& node : world.laserBases) bases.push_back(static_cast<LaserBase*>(node.get()));
        for (const auto& node : world.laserSwitches)
            switches.push_back(static_cast<LaserSwitch*>(node.get()));
        for (const auto& node : world.laserTurrets) turrets.push_back(static_cast<LaserTurret*>(node.get()));
    }

    // Allocations made by `frames` frames of every laser's update and the world's beam drawing; the
    // turrets turn a degree a frame, as their sweep turns them.
    long allocationsOver(int frames) {
        const float dt = 1.0f / 60;
        const long before = vorn::testing::allocations;
        for (int i = 0; i < frames; ++i) {
            for (LaserSwitch* s : switches) s->updateLaserSwitch(dt);
            for (LaserBase* b : bases) b->updateLaserBase(dt);
            for (LaserTurret* t : turrets) {
                t->setRotation(t->rotation() + 1);
                t->updateLaserTurret(dt);
            }
            world.drawAfterChildren(renderer, vorn::AffineTransform::identity());
        }
        return vorn::testing::allocations - before;
    }
};

TEST(LaserFrameAllocationTest, BasesSwitchesAndTurretsTickAndDrawWithoutAllocating) {
    GameScenario game;
    CharacterPlay play(game, "fixture_lasers.vornlevel");
    ASSERT_TRUE(play);
    Lasers lasers(*play.world());
    ASSERT_EQ(lasers.bases.size(), 5u);
    ASSERT_EQ(lasers.switches.size(), 1u);
    ASSERT_EQ(lasers.turrets.size(), 1u);
    EXPECT_EQ(lasers.allocationsOver(120), 0) << "the character standing apart";

    // On the switch: its base dark and its art changed once, on the frame before the count.
    play.placeAt(vorn::Vec2(378, 140));
    play.step();
    ASSERT_TRUE(lasers.switches[0]->pressed);
    EXPECT_EQ(lasers.allocationsOver(60), 0) << "holding the switch down";
    EXPECT_FALSE(lasers.bases[0]->on);
}

}  // namespace
