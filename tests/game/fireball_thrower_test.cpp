// Fireball throwers on the real game, headless (fixture_throwers): hidden until woken, then appearing
// at one of its linked spawn points (never at one it is not linked to), growing in 0.1 s, throwing a
// second later, shrinking 0.8 s after the throw and appearing again 2.5 s after it; no throw without
// sight, which ends the cycle; hit tests only at full size: one star kills it, a fireball kills the
// character and freezes the thrower, except under invulnerability, where it only draws blood once; a
// fireball that arrives after the thrower has shrunk passes harmlessly.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrame.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/enemies/Enemy_2_2.h"
#include "game/objects/Turret.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"
#include "game/util/Utilities.h"

namespace {

// Steps throwers through a running level frame by frame and checks where, when and whether they
// appear, throw, shrink and die. The game runs at 60 frames a second, so the waits are seconds
// times 60, mostly measured through framesUntil with a frame of tolerance. A test starts its own
// GameScenario, picks a thrower with throwersOf and wakes it with triggerFallingObject; until then
// it does nothing. Tests that need several rounds turn invulnerability on first, because a
// fireball that kills the character also stops the thrower's cycle.
const char* const kLevel = "fixture_throwers.vornlevel";
const char* const kShotSound = "turret_gun_0.wav";
const char* const kDeathSound = "falling_object_1.wav";
// Compared with == against positions read from the game, which works because whole numbers of this
// size are exact in a float.
constexpr float kImpSpawns[] = {1458, 1818, 2178};
// In the level but linked to neither thrower, so an appearance here would mean the links are
// ignored.
constexpr float kStraySpawn = 2538;
constexpr float kLoneSpawn = 3618;

// The pointers do not own the throwers, which belong to the level. They default to null so that a
// caller can tell a failed lookup.
struct Throwers {
    Enemy_2_2* imp = nullptr;    // three spawn points
    Enemy_2_2* loner = nullptr;  // one, beyond the wall
};

Throwers throwersOf(const GameLayer& world) {
    const std::vector<Enemy_2_2*> all = objectsOf<Enemy_2_2>(world.objectBatch);
    // The throwers are told apart only by their order in the object batch, so a changed fixture
    // must keep the one with three spawn points first and have exactly two. ADD_FAILURE is used
    // because gtest's ASSERT macros cannot return a value.
    if (all.size() != 2) {
        ADD_FAILURE() << "the fixture has " << all.size() << " throwers";
        return {};
    }
    return {all[0], all[1]};
}

// Both conditions count: a sleeping thrower is hidden at scale 0, while one that has shrunk
// between rounds is at scale 0 but still visible.
bool fullSize(const Enemy_2_2& t) {
    return t.isVisible() && t.scale() == 1;
}

// Frames until `done` holds (at most `limit`).
int framesUntil(CharacterPlay& play, const std::function<bool()>& done, int limit) {
    // A count equal to the limit could also mean success on the last frame, so the condition is
    // asked once more instead of comparing counts. The predicate must therefore have no side
    // effects. A timeout is recorded but does not end the test.
    const int frames = play.stepUntil(done, limit);
    if (!done()) ADD_FAILURE() << "not within " << limit << " frames";
    return frames;
}

TEST(FireballThrowerTest, AsleepItStaysHiddenAndUntouchable) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Throwers t = throwersOf(world);
    ASSERT_TRUE(t.imp && t.loner);
    EXPECT_EQ(t.imp->spawnPointCount, 3);
    EXPECT_EQ(t.loner->spawnPointCount, 1);
    // Three linked to the first thrower, one to the second and the stray one.
    EXPECT_EQ(world.enemySpawnPoints.size(), 5u);
    for (const auto& point : world.enemySpawnPoints) EXPECT_FALSE(point->isVisible());
    const vorn::Vec2 home = t.imp->position();
    EXPECT_FALSE(t.imp->isVisible());
    EXPECT_EQ(t.imp->scale(), 0);
    // Placed right on the hidden thrower, so only its being asleep can explain a miss. The
    // reference keeps the star readable even if the level drops it.
    const vorn::RefPtr<Bullet> star = putStar(world, home);
    play.step(120);
    EXPECT_FALSE(star->spent()) << "passed through";
    EXPECT_EQ(t.imp->hitPoints, 1);
    EXPECT_EQ(t.imp->position(), home);
    EXPECT_TRUE(t.imp->fireballs.empty());
}

// The rhythm, over a dozen rounds, with the character invulnerable at the start.
TEST(FireballThrowerTest, WokenItKeepsAppearingAtItsSpawnPointsToThrowAndVanish) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // The character stands in the line of fire for all twelve rounds; a kill would freeze the
    // thrower and end the rhythm.
    world.powers[Power::Invulnerability] = true;
    Enemy_2_2& imp = *throwersOf(world).imp;
    imp.triggerFallingObject();
    EXPECT_TRUE(imp.awake);
    // The first appearance comes half a second after waking, 30 frames.
    EXPECT_NEAR(framesUntil(
                    play, [&] { return imp.isVisible(); }, 40),
                30, 1);
    std::set<float> places;
    // Each round begins on the first frame of growth: the wait above gets there for the first one,
    // and the last wait in the body gets there for the next. One round is 6 + 54 + 48 + 6 + 96 =
    // 210 frames, or 3.5 s.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const float x = imp.position().x;
        places.insert(x);
        EXPECT_TRUE(std::find(std::begin(kImpSpawns), std::end(kImpSpawns), x) != std::end(kImpSpawns)) << x;
        EXPECT_LT(imp.scale(), 1) << "growing";
        EXPECT_NEAR(framesUntil(
                        play, [&] { return imp.scale() == 1; }, 10),
                    6, 1);
        // Cleared every round so that the single shot counted below is this round's.
        vorn::Audio::get().clearHistory();
        const size_t before = imp.fireballs.size();
        // The throw is due 60 frames after the appearance, and growing has already used 6 of them,
        // leaving 54.
        EXPECT_NEAR(framesUntil(
                        play, [&] { return imp.fireballs.size() > before; }, 70),
                    54, 1);
        EXPECT_EQ(timesPlayed(kShotSound), 1);
        vorn::Sprite& fireball = *imp.fireballs.back();
        EXPECT_EQ(fireball.position(), imp.position());
        EXPECT_NE(fireball.getActionByTag(Utilities::kAnimationActionTag), nullptr) << "burning";
        // Taken on the very frame of the throw, when the fireball has not left the thrower.
        // Dividing by the length gives a unit vector, whose x must match the one derived from the
        // fireball's rotation.
        const vorn::Vec2 toward = play.body().getMiddlePosition() - imp.position();
        EXPECT_NEAR(Turret::along(fireball.rotation()).x, toward.x / toward.length(), 1e-4);
        // 0.8 s after the throw is 48 frames.
        EXPECT_NEAR(framesUntil(
                        play, [&] { return imp.scale() < 1; }, 60),
                    48, 1)
            << "shrinking";
        EXPECT_NEAR(framesUntil(
                        play, [&] { return imp.scale() == 0; }, 10),
                    6, 1);
        EXPECT_TRUE(imp.isVisible()) << "shrunk, not hidden";
        // 2.5 s after the throw is 150 frames; the 48 before shrinking and the 6 of shrinking are
        // gone, which leaves 96.
        EXPECT_NEAR(framesUntil(
                        play, [&] { return imp.scale() > 0; }, 120),
                    96, 1)
            << "2.5 s after the throw";
    }
    // The check inside the loop rules out foreign places; this one shows that twelve rounds
    // reached all three.
    EXPECT_EQ(places.size(), 3u) << "every spawn point, and only those";
    EXPECT_EQ(places.count(kStraySpawn), 0u);
    EXPECT_EQ(world.damage, 0);
}

// The loner's spawn point lies beyond the wall: it appears there, finds no sight and stays. With the
// character beyond the wall too, every round starts at its one spawn point.
TEST(FireballThrowerTest, WithoutSightTheCycleEndsAndItsOneSpawnPointIsWhereItAlwaysAppears) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    Enemy_2_2& loner = *throwersOf(world).loner;
    loner.triggerFallingObject();
    // Five seconds is well past the throw due 1.5 s after waking, so an empty fireball list means
    // it was refused and not just pending.
    play.step(60 * 5);
    EXPECT_EQ(loner.position().x, kLoneSpawn);
    EXPECT_TRUE(fullSize(loner)) << "it stays where it is";
    EXPECT_TRUE(loner.fireballs.empty());
    // With neither callback pending nothing can start another round, so the thrower stays put
    // until it is reset.
    EXPECT_FALSE(loner.isScheduled(&Enemy_2_2::changePlace));
    EXPECT_FALSE(loner.isScheduled(&Enemy_2_2::shoot));

    // Puts it back to sleep, so that the next trigger starts a new cycle from the beginning.
    loner.reset();
    play.placeAt({3100, 192});
    loner.triggerFallingObject();
    int appearances = 0;
    bool wasShown = false;
    // 720 frames hold four appearances, at about 30, 240, 450 and 660. The throws follow 60 frames
    // later, the fourth right at the end of the loop, so a shorter loop would miss it.
    for (int i = 0; i < 60 * 12; ++i) {
        play.step();
        const bool shown = loner.scale() > 0;
        // Counts only the change from scale 0 to a larger one, so a thrower that stays up for many
        // frames is one appearance.
        if (shown && !wasShown) {
            ++appearances;
            EXPECT_EQ(loner.position().x, kLoneSpawn);
        }
        wasShown = shown;
    }
    EXPECT_EQ(appearances, 4);
    // Thrown fireballs stay in the list, so its size is the number of throws since the reset.
    EXPECT_EQ(loner.fireballs.size(), 4u);
}

// Only a level file from elsewhere can hold a thrower without links (the compiler refuses one): it says
// so once, and appears where it stands.
TEST(FireballThrowerTest, WithoutLinksItAppearsWhereItStands) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    // The message is written while the thrower is being placed, before it is woken, so the history
    // has to be emptied first.
    vorn::clearLogHistory();
    // The 77 is the number that the log message names.
    Enemy_2_2* bare = placeObject(world.objectBatch, Enemy_2_2::createEnemy_2_2("da_enemy_2_2.png"),
                                  {900, 120}, 1000, 77, &world.enemies);
    EXPECT_EQ(bare->spawnPointCount, 0);
    EXPECT_TRUE(vorn::logContains("fireball thrower 77 is linked to no spawn point"));
    bare->triggerFallingObject();
    // 30 frames until it appears and 6 to grow make 36, within the limit of 40.
    framesUntil(
        play, [&] { return fullSize(*bare); }, 40);
    EXPECT_EQ(bare->position(), vorn::Vec2(900, 120));
    framesUntil(
        play, [&] { return !bare->fireballs.empty(); }, 70);
}

TEST(FireballThrowerTest, OnlyAtFullSizeDoesAStarKillIt) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    Enemy_2_2& imp = *throwersOf(world).imp;
    imp.triggerFallingObject();
    framesUntil(
        play, [&] { return imp.isVisible(); }, 40);
    // Growing: a star passes.
    const vorn::RefPtr<Bullet> early = putStar(world, imp.position() - vorn::Vec2(30, 0));
    // A single step is enough for a star to hit, as the full-size case below shows, and short
    // enough that the thrower is still growing.
    play.step();
    EXPECT_LT(imp.scale(), 1);
    EXPECT_FALSE(early->spent());
    framesUntil(
        play, [&] { return fullSize(imp); }, 10);

    vorn::Audio::get().clearHistory();
    // Position and stain count are noted before the hit, since the checks below compare against
    // them.
    const vorn::Vec2 at = imp.position();
    const size_t stains = world.bloodSprites.size();
    const vorn::RefPtr<Bullet> star = putStar(world, at - vorn::Vec2(30, 0));
    play.step();
    EXPECT_EQ(imp.hitPoints, 0);
    EXPECT_TRUE(star->spent());
    // The star is taken out of the scene on impact; the reference held here is what keeps it valid
    // for these checks.
    EXPECT_EQ(star->parent(), nullptr);
    EXPECT_EQ(timesPlayed(kDeathSound), 1);
    EXPECT_EQ(game.scene()->numberOfRunningActions(), 1) << "the shake";
    EXPECT_EQ(world.bloodSprites.size(), stains + 1);
    EXPECT_EQ(particlesAt(world, at).bursts, 1 + Enemy_2_2::kDeathBleeds);
    // Death cancels the update as well as the pending throw, so a thrower hit between appearing
    // and throwing never releases its fireball.
    EXPECT_FALSE(imp.isScheduled(&Enemy_2_2::updateEnemy_2_2));
    EXPECT_FALSE(imp.isScheduled(&Enemy_2_2::shoot));
    // 30 frames is half a second, just past the 24 frames of the fade.
    play.step(30);
    EXPECT_EQ(imp.opacity(), 0) << "faded in 0.4 s";
    imp.triggerFallingObject();
    EXPECT_FALSE(imp.isScheduled(&Enemy_2_2::changePlace)) << "a faded thrower is not woken";
    // Longer than a whole round of 210 frames, so a cycle that had survived the death would have
    // thrown by now.
    play.step(300);
    EXPECT_TRUE(imp.fireballs.empty());
}

TEST(FireballThrowerTest, AFireballKillsAndFreezesItsThrowerUnlessTheCharacterIsInvulnerable) {
    for (const bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable ? "invulnerable" : "mortal");
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.powers[Power::Invulnerability] = invulnerable;
        Enemy_2_2& imp = *throwersOf(world).imp;
        imp.triggerFallingObject();
        framesUntil(
            play, [&] { return fullSize(imp); }, 40);
        // Close by, it is hit before the thrower shrinks.
        play.placeAt(imp.position() - vorn::Vec2(150, -72));
        framesUntil(
            play, [&] { return !imp.fireballs.empty(); }, 70);
        // Held by reference, since the fireball is examined after the hit.
        const vorn::RefPtr<vorn::Sprite> fireball = imp.fireballs.back();
        // Noted before the contact, as the place where the blood burst is looked for.
        const vorn::Vec2 middle = play.body().getMiddlePosition();
        const size_t stains = world.bloodSprites.size();
        // The limit of 30 frames stays below the 48 between throw and shrinking, so the thrower is
        // at full size when the fireball arrives.
        play.stepUntil([&] { return fireball->boundingBox().intersectsRect(play.body().collisionRect); }, 30);
        if (invulnerable) {
            // The fireball keeps overlapping the character for several frames. The extra steps
            // would show a burst for each of them if the contact were not remembered.
            play.step(20);
            EXPECT_EQ(world.damage, 0);
            EXPECT_EQ(particlesAt(world, middle).bursts, 1) << "once for the whole pass";
            EXPECT_EQ(world.bloodSprites.size(), stains);
            EXPECT_TRUE(imp.isScheduled(&Enemy_2_2::updateEnemy_2_2));
            EXPECT_TRUE(imp.isScheduled(&Enemy_2_2::changePlace)) << "the cycle goes on";
        } else {
            EXPECT_EQ(world.damage, Enemy_2_2::kFireballDamage);
            EXPECT_EQ(world.deathKind, PhysicObject::kDeathPlain);
            EXPECT_EQ(world.bloodSprites.size(), stains + 2);
            EXPECT_FALSE(imp.isScheduled(&Enemy_2_2::updateEnemy_2_2));
            EXPECT_FALSE(imp.isScheduled(&Enemy_2_2::changePlace));
            // Without this callback the thrower never shrinks, which is why it is still at full
            // size below.
            EXPECT_FALSE(imp.isScheduled(&Enemy_2_2::dissapear));
            EXPECT_TRUE(fullSize(imp)) << "frozen";
        }
        EXPECT_EQ(fireball->parent(), imp.parent()) << "it flies on";
        EXPECT_GT(fireball->numberOfRunningActions(), 0);
    }
}

// From the start, every fireball arrives after its thrower has shrunk, and passes through.
TEST(FireballThrowerTest, AFireballStopsHurtingOnceItsThrowerHasShrunk) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // Invulnerability stays off here, so the fireballs could kill if they still counted.
    Enemy_2_2& imp = *throwersOf(world).imp;
    imp.triggerFallingObject();
    int touching = 0;
    // Eight seconds are 480 frames: throws fall at about 90 and 300, and a third would come only
    // at 510.
    for (int i = 0; i < 60 * 8; ++i) {
        play.step();
        for (const auto& fireball : imp.fireballs)
            touching += fireball->boundingBox().intersectsRect(play.body().collisionRect);
    }
    // Counts frames of overlap. Without it the zero damage below could simply mean that nothing
    // ever came near the character.
    EXPECT_GT(touching, 10) << "two fireballs passed through it";
    EXPECT_EQ(world.damage, 0);
    EXPECT_FALSE(game.scene()->levelOver);
}

// The whole state a restart must put back, compared member by member in one check. It is filled by
// position, so a changed field order must be followed in snapshotOf and in the expected value of
// the restart test.
struct Snapshot {
    vorn::Vec2 position;
    bool visible, awake, updating, placing;
    float scale;
    int hitPoints, actions, opacity;
    std::string frame;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshotOf(const Enemy_2_2& e) {
    return {e.position(),
            e.isVisible(),
            e.awake,
            e.isScheduled(&Enemy_2_2::updateEnemy_2_2),
            e.isScheduled(&Enemy_2_2::changePlace),
            e.scale(),
            e.hitPoints,
            e.numberOfRunningActions(),
            e.opacity(),
            e.spriteFrame() ? e.spriteFrame()->name() : ""};
}

TEST(FireballThrowerTest, ARestartHidesItAtHomeAsleepWhateverItsState) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    Enemy_2_2& imp = *throwersOf(world).imp;
    const vorn::Vec2 home = imp.position();
    // Read in field order: at home, hidden, not awake, update scheduled, no appearance pending,
    // scale 0, one hit point, no actions, full opacity. The update stays scheduled even while it
    // sleeps.
    const Snapshot asleep{home, false, false, true, false, 0, 1, 0, 255, Enemy_2_2::kArt.restFrame};
    // Checks the expected value against the untouched thrower first, so the later comparisons
    // really mean a return to the start.
    EXPECT_EQ(snapshotOf(imp), asleep);

    imp.triggerFallingObject();
    framesUntil(
        play, [&] { return fullSize(imp); }, 40);
    // First case: stopped at full size, with a throw still pending.
    imp.reset();
    EXPECT_EQ(snapshotOf(imp), asleep);

    imp.triggerFallingObject();
    framesUntil(
        play, [&] { return fullSize(imp); }, 40);
    putStar(world, imp.position() - vorn::Vec2(30, 0));
    // Ten frames after the star the thrower is dead but its fade of 24 frames is still running, so
    // the reset has to stop the fade and restore the opacity.
    play.step(10);
    ASSERT_EQ(imp.hitPoints, 0);
    imp.reset();
    // A second reset in a row must change nothing.
    imp.reset();
    EXPECT_EQ(snapshotOf(imp), asleep);
    // Damage can only end the level with the power off.
    world.powers[Power::Invulnerability] = false;
    world.damagePlayer(1000);
    play.stepUntil([&] { return game.scene()->levelOver; }, 5);
    // Waits for the level's own restart, which must leave the thrower in the same state as a
    // direct reset.
    play.stepUntil([&] { return !game.scene()->levelOver; }, 200);
    EXPECT_EQ(snapshotOf(imp), asleep);
}

}  // namespace
