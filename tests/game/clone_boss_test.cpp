// The clone on its own arena (content/levels/3_30.vls: the clone's pivot at 1458, 199 on its plinth,
// the start at the far left on the ground, two laser bases before the exit), headless: the sweep and
// its beam ending at the terrain, the lock-on within 850 points, the death by one star (and only one),
// the beam's kill and what invulnerability and translucency make of it, the aftermath and the restart.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/support/RecordingRenderer.h"
#include "game/app/SavedKeys.h"
#include "game/bosses/Boss_3_3.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/hud/GameHud.h"
#include "game/objects/LaserBase.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"
#include "game/util/Utilities.h"

namespace {

using vorn::Vec2;

constexpr float kFrame = 1.0f / 60;
const Vec2 kClone(1458, 199);
// Where the character stands on the ground (its position's height).
constexpr float kGround = 120;
// The beam leaves 26 points left of and 10 above the pivot.
const Vec2 kEye(1432, 209);
// The inner face of the level's left wall.
constexpr float kLeftWall = 72;

// On the ground left of the clone at `distance` from its pivot.
Vec2 atDistance(float distance) {
    const float dy = kClone.y - kGround;
    return {kClone.x - std::sqrt(distance * distance - dy * dy), kGround};
}

struct Arena {
    GameScenario game;
    CharacterPlay play{game, "", 3, 30};
    GameLayer& world = *play.world();
    Boss_3_3& clone = dynamic_cast<Boss_3_3&>(*world.cloneBoss);

    bool over() const { return world.gameScene()->levelOver; }
    // The beam back at rest, pointing left; the sweep starts again from there.
    void beamAtRest() {
        clone.stopAllActions();
        clone.setRotation(180);
    }
    void engage() {
        play.placeAt(atDistance(700));
        play.step();
        ASSERT_TRUE(clone.engaged());
        play.step(12);
    }
    void kill() {
        engage();
        putStar(world, kClone, 90);
        play.step();
        ASSERT_TRUE(clone.dead());
    }
    int lasersDark() const {
        int n = 0;
        for (const auto& node : world.laserBases) n += static_cast<const LaserBase&>(*node).disabled;
        return n;
    }
};

TEST(CloneBossTest, ItSweepsBetweenLeftAndStraightUpAndItsBeamEndsAtTheTerrain) {
    Arena a;
    ASSERT_TRUE(a.play);
    EXPECT_EQ(a.clone.opacity(), 0) << "an invisible pivot";
    ASSERT_FALSE(a.clone.children().empty());
    EXPECT_FALSE(a.clone.engaged());
    // The sweep started from 180 on the first frame; wait for it to come back there.
    a.play.stepUntil([&] { return a.clone.rotation() >= 269.9f; }, 400);
    a.play.stepUntil([&] { return a.clone.rotation() <= 180.1f; }, 400);
    const Segment left = a.clone.getDrawnLine();
    EXPECT_FLOAT_EQ(left.x1, kEye.x);
    EXPECT_FLOAT_EQ(left.y1, kEye.y);
    EXPECT_NEAR(left.x2, kLeftWall, 0.5f) << "stopped by the wall";
    EXPECT_NEAR(left.y2, kClone.y, 1);

    // Halfway (1.5 s) it points up and to the left; at 3 s straight up, into the open sky.
    a.play.step(int(1.5f / kFrame));
    EXPECT_NEAR(a.clone.rotation(), 225, 1);
    a.play.step(int(1.5f / kFrame));
    EXPECT_NEAR(a.clone.rotation(), 270, 1);
    // Nothing above: the beam runs its whole reach along the pivot's rotation.
    const Segment up = a.clone.getDrawnLine();
    const float r = -a.clone.rotation() * 0.0174533f;
    EXPECT_NEAR(up.x2, kClone.x + std::cos(r) * Boss_3_3::kReach, 0.5f);
    EXPECT_NEAR(up.y2, kClone.y + std::sin(r) * Boss_3_3::kReach, 0.5f);
    // The figure stays upright while the pivot turns.
    EXPECT_FLOAT_EQ(a.clone.children().front()->rotation(), -a.clone.rotation());

    // Stars pass through it while it sweeps.
    Bullet* star = putStar(a.world, kClone, 90);
    a.play.step();
    EXPECT_TRUE(star->isVisible());
    EXPECT_FALSE(a.clone.dead());
    EXPECT_FALSE(a.over()) << "the way in on the ground stays under the sweep";
}

TEST(CloneBossTest, ItLocksOnWithin850PointsAndHoldsTheDiagonal) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.game.store().setBool(SavedKeys::settingsTips, true);
    const GameHud& hud = *GameHud::getLayer();
    a.play.placeAt(atDistance(851));
    a.play.step();
    EXPECT_FALSE(a.clone.engaged());
    EXPECT_EQ(hud.statusBar, nullptr);
    a.play.placeAt(atDistance(849));
    a.play.step();
    EXPECT_TRUE(a.clone.engaged());
    EXPECT_NE(hud.statusBar, nullptr) << "it speaks: dialog 9";
    EXPECT_EQ(a.clone.sweepAngleA, 225);
    EXPECT_EQ(a.clone.sweepAngleB, 225);
    a.play.step(int(0.15f / kFrame) + 1);
    EXPECT_NEAR(a.clone.rotation(), 225, 0.01f);
    a.play.step(int(4.0f / kFrame));
    EXPECT_NEAR(a.clone.rotation(), 225, 0.01f) << "the beam stays on the diagonal";
    const Segment beam = a.clone.getDrawnLine();
    EXPECT_NEAR(beam.x2 - kClone.x, -(beam.y2 - kClone.y), 1) << "up and to the left at 45 degrees";
    EXPECT_FALSE(a.over());
}

TEST(CloneBossTest, OneStarKillsItOnceAndEveryLaserGoesDark) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.engage();
    ASSERT_EQ(a.world.laserBases.size(), 2u);
    EXPECT_EQ(a.lasersDark(), 0);
    // A star outside its bounding box does nothing.
    Bullet* wide = putStar(a.world, kClone + Vec2(0, 120), 90);
    a.play.step();
    EXPECT_TRUE(wide->isVisible());
    EXPECT_FALSE(a.clone.dead());

    // Three stars inside it in one frame: the first kills it, the others fly on.
    vorn::Audio::get().clearHistory();
    const size_t before = a.world.stars.size();
    for (int i = 0; i < 3; ++i) putStar(a.world, kClone + Vec2(float(i) * 4, 0), 90);
    a.play.step();
    EXPECT_TRUE(a.clone.dead());
    EXPECT_FALSE(a.clone.isVisible());
    EXPECT_EQ(a.world.stars.size(), before + 2) << "one star used";
    EXPECT_EQ(spritesShowing(*a.world.objectBatch, "death_ground_bullet"), 1) << "one remains";
    ASSERT_NE(a.clone.remains, nullptr);
    EXPECT_EQ(a.clone.remains->position(), Vec2(kClone.x, kClone.y - a.clone.contentSize().height / 2));
    EXPECT_EQ(a.clone.remains->anchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(a.lasersDark(), 2);
    EXPECT_EQ(timesPlayed(Utilities::soundFileName(16)), 1);
    const Segment none = a.clone.getDrawnLine();
    EXPECT_TRUE(none.x1 == 0 && none.y1 == 0 && none.x2 == 0 && none.y2 == 0) << "no beam once dead";

    // A later star finds nothing to kill.
    putStar(a.world, kClone, 90);
    a.play.step();
    EXPECT_EQ(spritesShowing(*a.world.objectBatch, "death_ground_bullet"), 1);
}

TEST(CloneBossTest, AfterItsDeathTheTerrainNearTheCharacterKeepsExploding) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.kill();
    int blasts = 0;
    for (int second = 0; second < 4; ++second) {
        int thisSecond = 0;
        for (int i = 0; i < 60; ++i) {
            a.play.step();
            for (const auto& child : a.world.objectBatch->children()) {
                const auto* sprite = dynamic_cast<const vorn::Sprite*>(child.get());
                if (!sprite || !sprite->spriteFrame() ||
                    sprite->spriteFrame()->name() != "Explosion_1_000.png")
                    continue;
                EXPECT_LT(child->position().distance(a.play.body().position()), Boss_3_3::kBlastReach);
                ++thisSecond;
            }
        }
        EXPECT_GT(thisSecond, 0) << "second " << second;
        blasts += thisSecond;
    }
    EXPECT_GT(blasts, 4);
    EXPECT_FALSE(a.over());
}

TEST(CloneBossTest, ItsBeamKillsByShockButSparesATranslucentOrInvulnerableCharacter) {
    // In the beam at rest, 140 points left of the eye, across the middle of the character's box.
    const Vec2 inBeam(kEye.x - 140, kEye.y);
    {
        Arena a;
        ASSERT_TRUE(a.play);
        a.play.body().setOpacity(254);
        a.beamAtRest();
        a.play.placeAt(inBeam);
        a.play.step();
        EXPECT_EQ(a.world.damage, 0) << "a character not fully opaque is ignored";
    }
    {
        Arena a;
        ASSERT_TRUE(a.play);
        a.world.powers[Power::Invulnerability] = true;
        a.beamAtRest();
        a.play.placeAt(inBeam);
        a.play.step();
        const Vec2 middle = a.play.body().getMiddlePosition();
        EXPECT_EQ(particlesAt(a.world, middle).bursts, 1);
        a.beamAtRest();
        a.play.placeAt(inBeam);
        a.play.step();
        EXPECT_EQ(particlesAt(a.world, middle).bursts, 1) << "one bleed for the whole contact";
        EXPECT_EQ(a.world.damage, 0);
        EXPECT_FALSE(a.over());
    }
    Arena a;
    ASSERT_TRUE(a.play);
    vorn::Audio::get().clearHistory();
    a.beamAtRest();
    a.play.placeAt(inBeam);
    a.play.step();
    EXPECT_GE(a.world.damage, 2000);
    EXPECT_EQ(a.world.deathKind, PhysicObject::kDeathPlain);
    EXPECT_EQ(timesPlayed(Utilities::soundFileName(9)), 1);
    EXPECT_TRUE(a.clone.isScheduled(&LaserKiller::addAdditionalSquirts));
    EXPECT_EQ(spritesShowing(*a.play.body().parent(), "korvath_shock"), 1);
    a.play.step(3);
    EXPECT_TRUE(a.over());
}

TEST(CloneBossTest, TheRestartTakesTheRemainsAwayAndSetsItSweepingAgain) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.kill();
    a.world.restartLevel();
    EXPECT_TRUE(a.clone.isVisible());
    EXPECT_FALSE(a.clone.dead());
    EXPECT_FALSE(a.clone.engaged());
    EXPECT_FLOAT_EQ(a.clone.rotation(), 180);
    EXPECT_EQ(spritesShowing(*a.world.objectBatch, "death_ground_bullet"), 0);
    EXPECT_EQ(a.lasersDark(), 0) << "the lasers shine again";
    a.play.step(30);
    EXPECT_GT(a.clone.rotation(), 180) << "sweeping";
}

TEST(CloneBossTest, InvulnerableTheFightIsStillWonThroughTheBeam) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.world.powers[Power::Invulnerability] = true;
    // Up through the sweep instead of under it.
    a.play.placeAt(Vec2(600, 400));
    a.play.step(30);
    a.kill();
    a.play.placeAt(Vec2(1600, kGround));
    a.play.press(vorn::keys::kRight);
    a.play.stepUntil([&] { return a.world.levelFinished; }, 300);
    a.play.release(vorn::keys::kRight);
    EXPECT_TRUE(a.world.levelFinished);
    EXPECT_FALSE(a.over());
}

// The world layer draws the beam each frame, beside the two laser bases' beams, and nothing of it once
// the clone is dead (the bases are dark then too). With a renderer attached, as in play.
TEST(CloneBossTest, TheWorldDrawsItsBeamWhileItLives) {
    Arena a;
    ASSERT_TRUE(a.play);
    vorn::testing::RecordingRenderer renderer;
    vorn::Director::get().setRenderer(&renderer);
    auto lines = [&] {
        int n = 0;
        for (const auto& submission : renderer.submissions) n += submission.texture == nullptr;
        return n;
    };
    a.play.step();
    const int living = lines();
    a.kill();
    a.play.step();
    // Untextured quads are lines here, and one coloured layer of the backdrop.
    EXPECT_EQ(living - lines(), 3) << "the clone's beam and the two bases' beams";
    vorn::Director::get().setRenderer(nullptr);
}

}  // namespace
