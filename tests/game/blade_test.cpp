// Blades on the real game, headless: a touch kills and turns the blade bloody for good, with five
// bursts, seven spurts a tenth of a second apart and the stains; under water the water reddens instead
// of the spraying; an invulnerable character only bleeds. (The blood test of the level builder, which
// starts a blade bloody beside a stored stain, is in blood_test.cpp.)

#include "game/objects/Blade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyCodes.h"
#include "engine/resources/SpriteFrame.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"

namespace {

const char* const kLevel = "fixture_blades.vornlevel";
const char* const kDeathSound = "death_saw_0.wav";
const char* const kSpurtSound = "blood_0.wav";
constexpr float kStandingY = 120;

std::string frameOf(const vorn::Sprite& sprite) {
    return sprite.spriteFrame() ? sprite.spriteFrame()->name() : "";
}

// The fixture's blades from left to right: the dry one, then the one in the pool.
Blade* bladeAt(const GameLayer& world, int index) {
    const std::vector<Blade*> blades = objectsOf<Blade>(world.objectBatch);
    if (size_t(index) >= blades.size()) {
        ADD_FAILURE() << "the fixture has " << blades.size() << " blades";
        return nullptr;
    }
    return blades[size_t(index)];
}

// Runs right from 150 points left of the blade until something touches the character.
int runInto(CharacterPlay& play, const Blade& blade) {
    play.placeAt(vorn::Vec2(blade.position().x - 150, kStandingY));
    play.press(vorn::keys::kRight);
    const int frames = play.stepUntil(
        [&] {
            return blade.isScheduled(&Blade::addBloodSpurts) || play.world()->damage > 0 ||
                   frameOf(blade) != "da_blade_0.png";
        },
        120);
    play.release(vorn::keys::kRight);
    return frames;
}

TEST(BladeTest, ItSpinsUnderAHubThatKeepsItsAngleOnScreen) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    Blade* blade = bladeAt(*play.world(), 0);
    ASSERT_TRUE(blade && blade->hub);
    EXPECT_EQ(frameOf(*blade->hub), "da_blade_0_c.png");
    EXPECT_EQ(blade->hub->position(), vorn::Vec2(48, 48)) << "the centre of the 96-point blade";
    EXPECT_GE(blade->hubAngle, 0);
    EXPECT_LT(blade->hubAngle, 360);
    const float before = blade->rotation();
    play.step(45);
    EXPECT_NEAR(blade->rotation() - before, -360.0f, 8.1f) << "a turn in 0.75 s";
    // Set from the blade's turn before this frame's step of it: at most a frame's turn behind.
    EXPECT_NEAR(blade->hub->rotation(), float(blade->hubAngle) - blade->rotation(), 8.1f);
}

// What one touch does, by the character's situation.
TEST(BladeTest, ATouchKillsUnlessInvulnerableAndSpraysOnlyOutOfWater) {
    struct Case {
        const char* what;
        int blade;  // 0 dry, 1 in the pool
        bool invulnerable;
        int damage;
        int deathSounds;
        bool spurts;
        int bursts;
        int bodyParts;  // particle systems
        bool redWater;
    };
    for (const Case& c : {Case{"dry", 0, false, Blade::kDamage, 1, true, Blade::kBurstsOnKill, 2, false},
                          Case{"in water", 1, false, Blade::kDamage, 1, false, 0, 2, true},
                          Case{"invulnerable", 0, true, 0, 0, false, 1, 0, false}}) {
        SCOPED_TRACE(c.what);
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.powers[1] = c.invulnerable;
        Blade* blade = bladeAt(world, c.blade);
        ASSERT_TRUE(blade);
        world.deathKind = PhysicObject::kDeathShot;
        vorn::Audio::get().clearHistory();
        ASSERT_LT(runInto(play, *blade), 120) << "never reached the blade";

        EXPECT_EQ(frameOf(*blade), "da_blade_0_b.png");
        // The character's middle is its position.
        const Particles particles = particlesAt(world, play.body().getMiddlePosition());
        EXPECT_EQ(particles.bursts, c.bursts);
        EXPECT_EQ(particles.others, c.bodyParts);
        bool red = false;
        for (const auto& tile : world.waterTiles) red |= tile->numberOfRunningActions() > 0;
        EXPECT_EQ(red, c.redWater);
        EXPECT_EQ(world.damage, c.damage);
        if (c.damage) {
            EXPECT_EQ(world.deathKind, PhysicObject::kDeathPlain);
        }
        EXPECT_EQ(timesPlayed(kDeathSound), c.deathSounds);
        EXPECT_EQ(blade->isScheduled(&Blade::addBloodSpurts), c.spurts);
        EXPECT_EQ(blade->isScheduled(&Blade::addBloodSplat), c.spurts);
        play.step(60);
        EXPECT_EQ(timesPlayed(kSpurtSound), c.spurts ? Blade::kSpurts : 0);
        EXPECT_EQ(game.scene()->levelOver, c.damage > 0) << "dead and waiting for the restart";
    }
}

TEST(BladeTest, SevenSpurtsATenthOfASecondApartThenTheBladeStaysBloodyAcrossRestarts) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Blade* blade = bladeAt(world, 0);
    ASSERT_TRUE(blade);
    // Stains of the first half second of an attempt are not recorded.
    play.step(40);
    vorn::Audio::get().clearHistory();
    ASSERT_LT(runInto(play, *blade), 120);
    EXPECT_EQ(blade->spurtsLeft, Blade::kSpurts);

    std::vector<int> spurtFrames;
    for (int frame = 1; frame <= 60; ++frame) {
        const int heard = timesPlayed(kSpurtSound);
        play.step();
        if (timesPlayed(kSpurtSound) == heard) continue;
        spurtFrames.push_back(frame);
        EXPECT_GE(particlesAt(world, blade->position()).bursts, 1) << "a burst at the blade with each spurt";
    }
    ASSERT_EQ(spurtFrames.size(), size_t(Blade::kSpurts));
    EXPECT_LE(spurtFrames[0], 7) << "the first 0.1 s after the touch";
    for (size_t i = 1; i < spurtFrames.size(); ++i) {
        EXPECT_GE(spurtFrames[i] - spurtFrames[i - 1], 6);
        EXPECT_LE(spurtFrames[i] - spurtFrames[i - 1], 7);
    }
    EXPECT_FALSE(blade->isScheduled(&Blade::addBloodSpurts));
    EXPECT_LE(blade->spurtsLeft, 0);

    // Two stains at the blade (the touch and the splat 0.15 s later), one where the character died.
    int atBlade = 0;
    for (const vorn::Vec2& stain : world.bloodStains) atBlade += stain == blade->position();
    EXPECT_EQ(atBlade, 2);
    EXPECT_EQ(world.bloodStainIndex, 3);

    game.stepSeconds(GameScene::kResetDelay);
    play.step();
    ASSERT_FALSE(game.scene()->levelOver);
    EXPECT_TRUE(play.body().isVisible());
    EXPECT_EQ(frameOf(*blade), "da_blade_0_b.png") << "blades are never reset";
}

}  // namespace
