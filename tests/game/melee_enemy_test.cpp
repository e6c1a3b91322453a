// Melee enemies on the real game, headless: asleep where the level put them until woken, then chasing
// the way they face (turning only every 1.5 / speed seconds), faster close by, stopped by walls, and
// biting within reach; two star hits kill, one does not, one star a frame; and a restart, which resets
// them twice, leaves them as one reset does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrame.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/enemies/Enemy_0_1.h"
#include "game/enemies/Enemy_2_1.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"

namespace {

const char* const kLevel = "fixture_enemies.vornlevel";
const char* const kDeathSound = "falling_object_1.wav";
constexpr float kStandingY = 120;
constexpr float kFrame = 1.0f / 60;

// The fixture's enemies from left to right: the biter, the underworld biter, the guard behind the step.
MeleeEnemy* enemyAt(const GameLayer& world, int index) {
    const std::vector<MeleeEnemy*> all = objectsOf<MeleeEnemy>(world.objectBatch);
    if (size_t(index) >= all.size()) {
        ADD_FAILURE() << "the fixture has " << all.size() << " melee enemies";
        return nullptr;
    }
    return all[size_t(index)];
}

bool updating(const MeleeEnemy& enemy) {
    if (dynamic_cast<const Enemy_0_1*>(&enemy)) return enemy.isScheduled(&Enemy_0_1::updateEnemy_0_1);
    return enemy.isScheduled(&Enemy_2_1::updateEnemy_2_1);
}

struct Kind {
    const char* name;
    int index;
    int speed;
    const char* idleFrame;
};
const Kind kKinds[] = {{"Enemy_0_1", 0, 1, Enemy_0_1::kArt.idleFrame},
                       {"Enemy_2_1", 1, 2, Enemy_2_1::kArt.idleFrame}};

TEST(MeleeEnemyTest, AsleepItStaysUntilTriggeredThenChasesAndBites) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        MeleeEnemy* enemy = enemyAt(world, k.index);
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->speed, k.speed);
        EXPECT_EQ(enemy->hitPoints, MeleeEnemy::kHitPoints);
        ASSERT_TRUE(std::count(world.enemies.begin(), world.enemies.end(), enemy) == 1 &&
                    std::count(world.resettables.begin(), world.resettables.end(), enemy) == 1);
        const vorn::Vec2 home = enemy->position();

        play.step(150);
        EXPECT_EQ(enemy->position(), home) << "asleep";
        EXPECT_EQ(enemy->numberOfRunningActions(), 0);
        EXPECT_TRUE(enemy->facingLeft()) << "it turns toward the character even asleep";
        EXPECT_EQ(world.damage, 0);

        enemy->triggerFallingObject();
        EXPECT_TRUE(enemy->awake);
        play.step(30);
        const float far = MeleeEnemy::kSpeedUnit * float(k.speed) * kFrame;
        EXPECT_NEAR(home.x - enemy->position().x, 30 * far, 0.5f);
        EXPECT_EQ(enemy->position().y, home.y);
        EXPECT_TRUE(enemy->runAnimating);

        // Within 179 points it runs 1.4 times as fast.
        play.stepUntil(
            [&] {
                return enemy->position().x - play.body().position().x <= float(MeleeEnemy::kSprintDistance);
            },
            600);
        const float before = enemy->position().x;
        play.step();
        EXPECT_NEAR(before - enemy->position().x, far * MeleeEnemy::kSprintFactor, 0.01f);

        world.deathKind = PhysicObject::kDeathPlain;
        const int frames = play.stepUntil([&] { return world.damage > 0; }, 120);
        ASSERT_LT(frames, 120) << "never bitten";
        EXPECT_EQ(world.damage, MeleeEnemy::kBiteDamage);
        EXPECT_EQ(world.deathKind, PhysicObject::kDeathShot);
        EXPECT_LE(int(enemy->position().x - play.body().position().x), MeleeEnemy::kChaseDistance);
        EXPECT_FALSE(enemy->runAnimating);
        // It goes on biting while the character stands there.
        const int secondBite = play.stepUntil([&] { return world.damage > MeleeEnemy::kBiteDamage; }, 60);
        EXPECT_LT(secondBite, 60);
    }
}

// Between turns it keeps running the way it faces, past the character if need be.
TEST(MeleeEnemyTest, ItTurnsOnlyEveryOneAndAHalfSecondsOverItsSpeed) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        MeleeEnemy* enemy = enemyAt(*play.world(), k.index);
        ASSERT_TRUE(enemy);
        // Asleep it still turns toward the character, far to its left, at one of its checks; from
        // there the next check is a whole interval away.
        play.stepUntil([&] { return enemy->facingLeft(); }, 200);
        ASSERT_TRUE(enemy->facingLeft());
        const float turnedAt = enemy->position().x;
        enemy->triggerFallingObject();
        play.placeAt(vorn::Vec2(turnedAt + 200, kStandingY));
        const int frames = play.stepUntil([&] { return !enemy->facingLeft(); }, 200);
        EXPECT_NEAR(frames, MeleeEnemy::kTurnTime / float(k.speed) * 60, 1.5f);
        EXPECT_LT(enemy->position().x, turnedAt - 100) << "it ran on away from the character";
        const float x = enemy->position().x;
        play.step(10);
        EXPECT_GT(enemy->position().x, x) << "and then toward it";
    }
}

TEST(MeleeEnemyTest, ItStopsWithItsEdgeAgainstAWallAndDoesNotChaseWhatAWallHides) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    MeleeEnemy* guard = enemyAt(world, 2);
    ASSERT_TRUE(guard);
    const vorn::Vec2 home = guard->position();
    const float half = guard->contentSize().width / 2;

    // On the ground before the step, out of its sight.
    play.placeAt(vorn::Vec2(1600, kStandingY));
    guard->triggerFallingObject();
    play.step(120);
    EXPECT_EQ(guard->position(), home);
    EXPECT_EQ(world.damage, 0);

    // On the step's top it sees the character over the lower block and runs into that block's wall.
    play.placeAt(vorn::Vec2(1780, 180 + kStandingY - 72));
    play.stepUntil([&] { return guard->position().x <= 1872 + half; }, 300);
    // Touching the wall is not a hit for its probe, so it steps in by one frame's run and is put back
    // against it on the next: it never gets further.
    const float step = MeleeEnemy::kSpeedUnit * MeleeEnemy::kSprintFactor * kFrame;
    int against = 0;
    for (int i = 0; i < 30; ++i) {
        play.step();
        EXPECT_GE(guard->position().x, 1872 + half - step - 0.01f);
        EXPECT_LE(guard->position().x, 1872 + half);
        against += guard->position().x == 1872 + half;
    }
    EXPECT_EQ(against, 15);
    EXPECT_TRUE(guard->runAnimating) << "still chasing, pressed against the wall";
    EXPECT_EQ(world.damage, 0);
}

// Hidden by the step, more than 99 points below the character and more than 139 to the side: it starts
// its run anew every frame and so stands showing the run's first frame.
TEST(MeleeEnemyTest, BelowAndBehindAWallItStandsOnTheFirstFrameOfItsRun) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    MeleeEnemy* biter = enemyAt(*play.world(), 0);
    ASSERT_TRUE(biter);
    // On the higher block of the step; from x 1620 the block's edge hides the character's middle.
    biter->setPosition(1620, biter->position().y);
    play.placeAt(vorn::Vec2(1760, 228));
    biter->setFlipX(false);
    biter->triggerFallingObject();
    play.step(30);
    const vorn::Animation* run = vorn::AnimationCache::get().animationByName(Enemy_0_1::kArt.runAnimation);
    ASSERT_TRUE(run && run->frameCount() > 1);
    EXPECT_EQ(biter->position().x, 1620);
    EXPECT_TRUE(biter->runAnimating);
    EXPECT_EQ(biter->spriteFrame(), run->frames()[0].frame.get());
}

// A bite reaches 120 points ahead at the enemy's height and only a character at or below its top, and
// never lands once the level is over.
TEST(MeleeEnemyTest, TheBiteReachesAheadAtItsHeight) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    MeleeEnemy* enemy = enemyAt(world, 0);
    ASSERT_TRUE(enemy);
    const vorn::Vec2 at = enemy->position();
    const float top = at.y + enemy->contentSize().height / 2;
    struct Case {
        const char* what;
        vorn::Vec2 body;
        bool bitten;
    };
    for (const Case& c : {Case{"just within reach", {at.x - 110, kStandingY}, true},
                          Case{"beyond reach", {at.x - 180, kStandingY}, false},
                          Case{"behind it", {at.x + 60, kStandingY}, false},
                          Case{"above its top", {at.x - 60, top + 60}, false}}) {
        SCOPED_TRACE(c.what);
        world.damage = 0;
        enemy->setFlipX(true);
        play.body().setPosition(c.body);
        play.body().updateRect();
        enemy->checkIfBite();
        EXPECT_EQ(world.damage, c.bitten ? MeleeEnemy::kBiteDamage : 0);
    }

    // In the pause after a death nothing bites, and an enemy in the middle of its run shows its idle
    // frame and stands.
    world.damage = 0;
    play.body().setPosition(vorn::Vec2(at.x - 110, kStandingY));
    play.body().updateRect();
    enemy->triggerFallingObject();
    play.step(3);
    game.scene()->levelOver = true;
    enemy->checkIfBite();
    EXPECT_EQ(world.damage, 0);
    const vorn::Vec2 stood = enemy->position();
    play.step(5);
    EXPECT_EQ(enemy->position(), stood);
    EXPECT_EQ(enemy->spriteFrame()->name(), Enemy_0_1::kArt.idleFrame);
    EXPECT_EQ(enemy->numberOfRunningActions(), 0);
}

TEST(MeleeEnemyTest, OneStarHurtsItTwoKillItAndOneCountsAFrame) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        MeleeEnemy* enemy = enemyAt(world, k.index);
        ASSERT_TRUE(enemy);
        const vorn::Vec2 at = enemy->position();
        vorn::Audio::get().clearHistory();

        // Two arriving together: only one is counted that frame; the other, flying on, is tested again
        // on the next.
        // Held here: a spent star leaves the world, and nothing else keeps it.
        const vorn::RefPtr<Bullet> first = putStar(world, at);
        const vorn::RefPtr<Bullet> second = putStar(world, at - vorn::Vec2(20, 0));
        play.step();
        EXPECT_EQ(enemy->hitPoints, 1);
        EXPECT_TRUE(first->spent());
        EXPECT_EQ(first->parent(), nullptr) << "the spent star leaves the world at once";
        EXPECT_EQ(starsOf(world), std::vector<Bullet*>{second.get()});
        EXPECT_FALSE(second->spent());
        EXPECT_EQ(particlesAt(world, at).bursts, MeleeEnemy::kHitBleeds);
        EXPECT_TRUE(updating(*enemy));
        EXPECT_EQ(timesPlayed(kDeathSound), 0);

        const size_t stains = world.bloodSprites.size();
        play.step();
        EXPECT_TRUE(starsOf(world).empty());
        EXPECT_TRUE(second->spent());
        EXPECT_EQ(enemy->hitPoints, 0);
        EXPECT_EQ(timesPlayed(kDeathSound), 1);
        EXPECT_EQ(world.bloodSprites.size(), stains + 1) << "a stain";
        EXPECT_EQ(particlesAt(world, at).bursts, MeleeEnemy::kHitBleeds + MeleeEnemy::kDeathBleeds);
        EXPECT_FALSE(updating(*enemy));
        EXPECT_FALSE(enemy->isScheduled(&MeleeEnemy::checkChangeSide));
        EXPECT_EQ(enemy->numberOfRunningActions(), 1) << "dying";

        // A corpse: it stops nothing more.
        Bullet* passing = putStar(world, at);
        play.step();
        EXPECT_FALSE(passing->spent());
        EXPECT_EQ(timesPlayed(kDeathSound), 1);
    }
}

// Everything a restart puts back.
struct Snapshot {
    vorn::Vec2 position;
    bool visible, awake, runAnimating, updating, turning;
    int hitPoints, actions;
    std::string frame;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshotOf(const MeleeEnemy& e) {
    return {e.position(),
            e.isVisible(),
            e.awake,
            e.runAnimating,
            updating(e),
            e.isScheduled(&MeleeEnemy::checkChangeSide),
            e.hitPoints,
            e.numberOfRunningActions(),
            e.spriteFrame() ? e.spriteFrame()->name() : ""};
}

TEST(MeleeEnemyTest, ResetTwiceIsResetOnceWhateverItsState) {
    for (const Kind& k : kKinds) {
        struct Case {
            const char* what;
            bool dead;
        };
        for (const Case& c : {Case{"chasing", false}, Case{"dead", true}}) {
            SCOPED_TRACE(std::string(k.name) + ", " + c.what);
            GameScenario game;
            CharacterPlay play(game, kLevel);
            ASSERT_TRUE(play);
            GameLayer& world = *play.world();
            MeleeEnemy* enemy = enemyAt(world, k.index);
            ASSERT_TRUE(enemy);
            const vorn::Vec2 home = enemy->position();
            const auto wake = [&] {
                enemy->triggerFallingObject();
                play.step(40);
                if (c.dead) {
                    for (int i = 0; i < 2; ++i) {
                        putStar(world, enemy->position());
                        play.step(2);
                    }
                }
            };
            wake();
            ASSERT_NE(enemy->position(), home);
            enemy->reset();
            const Snapshot once = snapshotOf(*enemy);
            EXPECT_EQ(once.position, home);
            EXPECT_FALSE(once.awake);
            EXPECT_EQ(once.hitPoints, MeleeEnemy::kHitPoints);
            EXPECT_TRUE(once.updating && once.turning && once.visible);
            EXPECT_EQ(once.actions, 0);
            EXPECT_EQ(once.frame, k.idleFrame);

            wake();
            enemy->reset();
            enemy->reset();
            EXPECT_EQ(snapshotOf(*enemy), once);

            // The world's restart after a death resets it from both its lists.
            wake();
            world.damagePlayer(1000);
            play.stepUntil([&] { return !game.scene()->levelOver && world.damage == 0; }, 300);
            EXPECT_EQ(snapshotOf(*enemy), once);
            play.step(30);
            EXPECT_EQ(enemy->position(), home) << "asleep again";
        }
    }
}

}  // namespace
