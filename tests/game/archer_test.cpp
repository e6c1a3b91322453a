// Archers on the real game, headless (fixture_archers): once a second an archer that sees the character
// shoots an arrow at its middle, aimed by the turret's rule at 200 degrees a second (straight up
// included), which flies 15000 points in 14.75 s and hits for 130; terrain in between keeps it quiet;
// two stars kill it; with invulnerability an arrow only draws blood once as it passes; two arrows in one
// frame both hurt while only the last leaves; a restart puts it back as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/TweenActions.h"
#include "engine/resources/SpriteFrame.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/enemies/Enemy_0_2.h"
#include "game/objects/Turret.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"

namespace {

const char* const kLevel = "fixture_archers.vornlevel";
const char* const kShotSound = "turret_gun_0.wav";
const char* const kDeathSound = "falling_object_1.wav";
constexpr float kFrame = 1.0f / 60;
constexpr float kArrowStep = Enemy_0_2::kShotReach / Enemy_0_2::kShotSeconds * kFrame;

struct Archers {
    Enemy_0_2* marksman = nullptr;  // in the open
    Enemy_0_2* sentry = nullptr;    // behind the wall
};

Archers archersOf(const GameLayer& world) {
    const std::vector<Enemy_0_2*> all = objectsOf<Enemy_0_2>(world.objectBatch);
    if (all.size() != 2) {
        ADD_FAILURE() << "the fixture has " << all.size() << " archers";
        return {};
    }
    return {all[0], all[1]};
}

// Steps until `archer` has shot once more (at most a second and a frame); its newest arrow.
vorn::Sprite* nextArrow(CharacterPlay& play, Enemy_0_2& archer) {
    const size_t before = archer.arrows.size();
    play.stepUntil([&] { return archer.arrows.size() > before; }, 61);
    if (archer.arrows.size() <= before) {
        ADD_FAILURE() << "no arrow within a second";
        return nullptr;
    }
    return archer.arrows.back().get();
}

vorn::Vec2 unit(vorn::Vec2 v) {
    return v * (1 / v.length());
}

TEST(ArcherTest, ItShootsOnceASecondWhileItSeesTheCharacterAndTwoArrowsKill) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Archers a = archersOf(world);
    ASSERT_TRUE(a.marksman && a.sentry);
    EXPECT_EQ(a.marksman->hitPoints, 2);
    EXPECT_FALSE(a.marksman->awake);

    const vorn::RefPtr<vorn::Sprite> arrow = nextArrow(play, *a.marksman);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->parent(), a.marksman->parent());
    EXPECT_EQ(arrow->zOrder(), a.marksman->zOrder() + 1);
    EXPECT_TRUE(a.marksman->isFlipX()) << "it faces the character, to its left";
    const vorn::Vec2 middle = play.body().getMiddlePosition();
    const vorn::Vec2 toward = unit(middle - a.marksman->position());
    const vorn::Vec2 along = Turret::along(arrow->rotation());
    EXPECT_NEAR(along.x, toward.x, 1e-4);
    EXPECT_NEAR(along.y, toward.y, 1e-4);
    const vorn::Vec2 launched = arrow->position();
    play.step(10);
    int frames = 10;
    EXPECT_NEAR(arrow->position().distance(launched), 10 * kArrowStep, 0.05);

    // It arrives: 130 and shot, two stains, and it is gone.
    const size_t stains = world.bloodSprites.size();
    frames += play.stepUntil([&] { return world.damage > 0; }, 60);
    EXPECT_EQ(world.damage, Enemy_0_2::kArrowDamage);
    EXPECT_EQ(world.deathKind, PhysicObject::kDeathShot);
    EXPECT_EQ(world.bloodSprites.size(), stains + Enemy_0_2::kArrowSplashes);
    EXPECT_EQ(arrow->parent(), nullptr);
    EXPECT_TRUE(std::find(a.marksman->arrows.begin(), a.marksman->arrows.end(), arrow) ==
                a.marksman->arrows.end());
    EXPECT_FALSE(game.scene()->levelOver);

    // The next arrow leaves a second after the first, and kills (260 is above 254); the sentry behind its
    // wall never shot.
    vorn::Audio::get().clearHistory();
    frames += play.stepUntil([&] { return timesPlayed(kShotSound) > 0; }, 60);
    EXPECT_EQ(frames, 60);
    play.stepUntil([&] { return game.scene()->levelOver; }, 60);
    EXPECT_TRUE(game.scene()->levelOver);
    EXPECT_TRUE(a.sentry->arrows.empty());
}

TEST(ArcherTest, TerrainBetweenKeepsItQuietUntilTheCharacterComesIntoView) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Archers a = archersOf(world);
    ASSERT_TRUE(a.sentry);
    play.step(180);
    EXPECT_TRUE(a.sentry->arrows.empty());
    EXPECT_EQ(a.sentry->numberOfRunningActions(), 0) << "not even the draw";

    // Past the wall, on the ground: in view at the next shot.
    play.placeAt({2400, 192});
    const vorn::RefPtr<vorn::Sprite> arrow = nextArrow(play, *a.sentry);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(a.sentry->numberOfRunningActions(), 1) << "the draw";
    const vorn::Vec2 toward = unit(play.body().getMiddlePosition() - a.sentry->position());
    EXPECT_NEAR(Turret::along(arrow->rotation()).x, toward.x, 1e-4);
}

// The aim for targets all round it, straight up included: the turret's rule with its wrap-around,
// turning 200 degrees in the second since the last shot, reaches every one of them.
TEST(ArcherTest, ItAimsAtTheCharactersMiddleWhereverItIsStraightUpIncluded) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // Arrows pass through without a death or a restart between the shots.
    world.powers[Power::Invulnerability] = true;
    Enemy_0_2& archer = *archersOf(world).marksman;
    const vorn::Vec2 at = archer.position();
    struct Case {
        const char* what;
        vorn::Vec2 offset;
    };
    const Case cases[] = {{"straight up", {0, 900}}, {"up left", {-500, 700}}, {"up right", {400, 800}},
                          {"left", {-600, 72}},      {"right", {600, 72}},     {"steep right", {40, 900}},
                          {"steep left", {-40, 900}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Placed just before a shot, in the air; it falls a little before the arrow leaves.
        nextArrow(play, archer);
        play.step(58);
        play.placeAt(at + c.offset);
        if (c.offset.x == 0) {
            ASSERT_EQ(play.body().getMiddlePosition().x, at.x);
        }
        const vorn::RefPtr<vorn::Sprite> arrow = nextArrow(play, archer);
        ASSERT_TRUE(arrow);
        const vorn::Vec2 toward = unit(play.body().getMiddlePosition() - at);
        const vorn::Vec2 along = Turret::along(arrow->rotation());
        EXPECT_NEAR(along.x, toward.x, 1e-4);
        EXPECT_NEAR(along.y, toward.y, 1e-4);
        EXPECT_EQ(archer.rotation(), 0) << "the archer itself never turns";
        if (c.offset.x == 0) {
            EXPECT_NEAR(std::fmod(arrow->rotation() + 360, 360.0f), 270, 1e-3);
            play.step(5);
            EXPECT_NEAR(arrow->position().x, at.x, 0.01);
            EXPECT_NEAR(arrow->position().y, at.y + 5 * kArrowStep, 0.05);
        }
    }
}

TEST(ArcherTest, OneStarHurtsItTwoKillItAndItsArrowsLeaveWhenTheirFlightEnds) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_0_2& archer = *archersOf(world).marksman;
    const vorn::Vec2 at = archer.position();
    // An arrow of its in flight, which passes through an invulnerable character.
    world.powers[Power::Invulnerability] = true;
    const vorn::RefPtr<vorn::Sprite> stray = nextArrow(play, archer);
    ASSERT_TRUE(stray);
    vorn::Audio::get().clearHistory();

    // Two stars at once: one counts this frame, the other the next.
    const vorn::RefPtr<Bullet> first = putStar(world, at);
    const vorn::RefPtr<Bullet> second = putStar(world, at - vorn::Vec2(30, 0));
    play.step();
    EXPECT_EQ(archer.hitPoints, 1);
    EXPECT_TRUE(first->spent());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(second->spent());
    EXPECT_EQ(particlesAt(world, at).bursts, Enemy_0_2::kHitBleeds);
    EXPECT_EQ(timesPlayed(kDeathSound), 0);

    const size_t stains = world.bloodSprites.size();
    play.step();
    EXPECT_EQ(archer.hitPoints, 0);
    EXPECT_TRUE(second->spent());
    EXPECT_TRUE(starsOf(world).empty());
    EXPECT_EQ(timesPlayed(kDeathSound), 1);
    EXPECT_EQ(game.scene()->numberOfRunningActions(), 1) << "the shake";
    EXPECT_EQ(world.bloodSprites.size(), stains + 1);
    EXPECT_EQ(particlesAt(world, at).bursts, Enemy_0_2::kHitBleeds + 1 + Enemy_0_2::kDeathBleeds);
    EXPECT_FALSE(archer.isScheduled(&Enemy_0_2::updateEnemy_0_2));
    EXPECT_FALSE(archer.isScheduled(&Enemy_0_2::shoot));
    EXPECT_EQ(archer.numberOfRunningActions(), 1) << "dying";

    // A corpse: stars pass, no more arrows, and the one in flight leaves the screen when it lands.
    const vorn::RefPtr<Bullet> passing = putStar(world, at);
    play.step(30);
    EXPECT_FALSE(passing->spent());
    play.step(int(Enemy_0_2::kShotSeconds * 60));
    EXPECT_EQ(timesPlayed(kShotSound), 0);
    EXPECT_EQ(archer.arrows.size(), 1u) << "nobody looks after it";
    EXPECT_EQ(stray->parent(), nullptr);
}

TEST(ArcherTest, WithInvulnerabilityAnArrowOnlyDrawsBloodOnceAsItPassesThrough) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    Enemy_0_2& archer = *archersOf(world).marksman;
    const vorn::RefPtr<vorn::Sprite> arrow = nextArrow(play, archer);
    ASSERT_TRUE(arrow);
    const vorn::Vec2 middle = play.body().getMiddlePosition();
    const size_t stains = world.bloodSprites.size();
    int touching = 0;
    for (int i = 0; i < 90; ++i) {
        play.step();
        touching += arrow->boundingBox().intersectsRect(play.body().collisionRect);
    }
    EXPECT_GT(touching, 3) << "it passed through over several frames";
    EXPECT_EQ(particlesAt(world, middle).bursts, 1);
    EXPECT_EQ(world.bloodSprites.size(), stains);
    EXPECT_EQ(world.damage, 0);
    EXPECT_LT(arrow->position().x, play.body().collisionRect.minX()) << "it flew on";
    EXPECT_EQ(arrow->parent(), archer.parent());
}

TEST(ArcherTest, TwoArrowsInOneFrameBothHurtButOnlyTheLastLeaves) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_0_2& archer = *archersOf(world).marksman;
    archer.arrows.clear();
    const vorn::Vec2 middle = play.body().getMiddlePosition();
    std::vector<vorn::RefPtr<vorn::Sprite>> pair;
    for (int i = 0; i < 2; ++i) {
        auto arrow = vorn::Sprite::create("arrow.png");
        arrow->setPosition(middle);
        archer.parent()->addChild(arrow.get(), archer.zOrder() + 1);
        arrow->runAction(vorn::MoveBy::create(10.0f, vorn::Vec2(-100, 0)).get());
        archer.arrows.push_back(arrow);
        pair.push_back(arrow);
    }
    play.step();
    EXPECT_EQ(world.damage, 2 * Enemy_0_2::kArrowDamage);
    ASSERT_EQ(archer.arrows.size(), 1u);
    EXPECT_EQ(archer.arrows[0], pair[0]);
    EXPECT_EQ(pair[1]->parent(), nullptr);
    EXPECT_NE(pair[0]->parent(), nullptr);
}

// Everything a restart puts back.
struct Snapshot {
    vorn::Vec2 position;
    bool awake, updating, shooting;
    int hitPoints, actions, opacity;
    std::string frame;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshotOf(const Enemy_0_2& e) {
    return {e.position(),
            e.awake,
            e.isScheduled(&Enemy_0_2::updateEnemy_0_2),
            e.isScheduled(&Enemy_0_2::shoot),
            e.hitPoints,
            e.numberOfRunningActions(),
            e.opacity(),
            e.spriteFrame() ? e.spriteFrame()->name() : ""};
}

TEST(ArcherTest, ARestartPutsItBackAsItWasAndOnlyAnAsleepOneWakes) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_0_2& archer = *archersOf(world).marksman;
    const vorn::Vec2 home = archer.position();

    archer.triggerFallingObject();
    EXPECT_TRUE(archer.awake);
    nextArrow(play, archer);
    EXPECT_EQ(archer.numberOfRunningActions(), 1);
    archer.reset();
    const Snapshot once = snapshotOf(archer);
    EXPECT_EQ(once, (Snapshot{home, false, true, true, 2, 0, 255, Enemy_0_2::kArt.restFrame}));

    // Dead, then restarted by the world after the character's death.
    for (int i = 0; i < 2; ++i) {
        putStar(world, home);
        play.step();
    }
    ASSERT_EQ(archer.hitPoints, 0);
    archer.reset();
    archer.reset();
    EXPECT_EQ(snapshotOf(archer), once);
    world.damagePlayer(1000);
    play.stepUntil([&] { return game.scene()->levelOver; }, 5);
    play.stepUntil([&] { return !game.scene()->levelOver; }, 200);
    EXPECT_EQ(snapshotOf(archer), once);
}

}  // namespace
