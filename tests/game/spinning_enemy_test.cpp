// Spinning enemies on the real game, headless (fixture_rollers): asleep they spin in place; woken they
// lean towards the character at 35 degrees a second up to 30, roll by their lean and speed, stop 7
// points inside their edge at a wall and climb towards a higher character; a touch kills with seven
// squirts after it (four of them staining), only one bleed under invulnerability; one star destroys
// one; after the death the lean rights itself; a restart brings it home asleep, its lean kept.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/SpriteFrame.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/enemies/Enemy_3_1.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"
#include "game/util/Utilities.h"

namespace {

// Plays short scenes with the one spinner of a fixture level and checks its state against numbers
// worked out in the tests. Each test builds its own game, finds the spinner, wakes it with
// triggerFallingObject and steps frames of a sixtieth of a second. Where the character stands
// decides which way the spinner leans, so most tests place it before the wake-up. Sounds and blood
// stains pile up in shared lists, so the tests clear the sound history or note the stain count
// before the event they measure.
const char* const kLevel = "fixture_rollers.vornlevel";
const char* const kKillSound = "death_saw_0.wav";
constexpr float kFrame = 1.0f / 60;
// The x of the wall face that the spinner meets when it rolls to the right.
constexpr float kWallLeft = 1620;

// ADD_FAILURE records the failure but does not leave the function, so null is returned for a
// caller to stop on. Exactly one spinner is required, as the tests' numbers are about that one.
Enemy_3_1* spinnerOf(const GameLayer& world) {
    const std::vector<Enemy_3_1*> all = objectsOf<Enemy_3_1>(world.objectBatch);
    if (all.size() != 1) {
        ADD_FAILURE() << "the fixture has " << all.size() << " spinners";
        return nullptr;
    }
    return all[0];
}

// Counts the sounds whose name starts with the prefix: rfind from position 0 can match only at the
// start. The count runs from the last clearHistory.
int explosionsPlayed() {
    int n = 0;
    for (const auto& entry : vorn::Audio::get().history()) n += entry.name.rfind("explosion_", 0) == 0;
    return n;
}

// A sprite without a frame gives an empty name, so a search in it fails the test instead of
// reading through null.
std::string frameOf(const vorn::Sprite& s) {
    return s.spriteFrame() ? s.spriteFrame()->name() : "";
}

TEST(SpinningEnemyTest, AsleepItSpinsInPlaceThenLeansRollsAndClimbsTowardsTheCharacter) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_1* spinner = spinnerOf(world);
    ASSERT_TRUE(spinner);
    // The speed may be any value of this half-open range, so the expectations below are computed
    // from the spinner's own speed.
    EXPECT_GE(spinner->speed, Enemy_3_1::kSpeedBase);
    EXPECT_LT(spinner->speed, Enemy_3_1::kSpeedBase + Enemy_3_1::kSpeedChoices);
    const vorn::Vec2 home = spinner->position();
    play.step(120);
    EXPECT_EQ(spinner->position(), home);
    EXPECT_EQ(spinner->rotation(), 0);
    EXPECT_NE(spinner->getActionByTag(Utilities::kAnimationActionTag), nullptr) << "spinning";

    // The character stands to its left, a little higher (its middle at 120, the spinner's at 112).
    spinner->triggerFallingObject();
    EXPECT_TRUE(spinner->awake);
    // The expected lean is rebuilt frame by frame: 35 / 60 is about 0.58 degrees a frame, so the
    // limit of -30 is reached on the 52nd frame and the rest of the 90 run at the limit.
    float tilt = 0;
    vorn::Vec2 at = home;
    for (int i = 0; i < 90; ++i) {
        play.step();
        tilt = std::max(tilt - 35 * kFrame, -30.0f);
        ASSERT_NEAR(spinner->rotation(), tilt, 1e-3) << "frame " << i;
        // The step uses the lean already updated in this frame. It is measured from the last
        // actual position, so rounding does not add up over the run.
        ASSERT_NEAR(spinner->position().x, at.x + tilt * float(spinner->speed) * kFrame, 1e-2)
            << "frame " << i;
        at = spinner->position();
    }
    EXPECT_EQ(spinner->rotation(), -30) << "never beyond 30";
    EXPECT_GT(spinner->position().y, home.y) << "it rose towards the character";
    // The last term is 30 * 6 / 60 = 3 points of slack above the climb margin.
    EXPECT_LE(spinner->position().y, play.body().position().y + Enemy_3_1::kClimbMargin + 30 * 6 * kFrame);
}

TEST(SpinningEnemyTest, ItStopsAtAWallSevenPointsInsideItsEdge) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_1& spinner = *spinnerOf(world);
    // Beyond the wall, so the spinner leans right and meets the wall before it can reach the
    // character.
    play.placeAt({1800, 120});
    spinner.triggerFallingObject();
    // The position is the spinner's centre: half its width back from the wall, then the inset
    // forward again. With an inset of 7 its right edge comes to rest at 1627.
    const float stop = kWallLeft - spinner.contentSize().width / 2 + Enemy_3_1::kWallInset;
    float furthest = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        play.step();
        furthest = std::max(furthest, spinner.position().x);
    }
    EXPECT_EQ(spinner.rotation(), 30);
    // The wall is looked for before each step, so the last step may end a little past that point.
    EXPECT_GE(furthest, stop);
    // One frame at full lean covers 30 * speed / 60 points, half the speed: a speed of 6 would
    // allow 3 points.
    EXPECT_LT(furthest, stop + 30 * float(spinner.speed) * kFrame);
    EXPECT_EQ(world.damage, 0);
}

TEST(SpinningEnemyTest, ATouchKillsWithSevenSquirtsAfterAndTheLeanRightsItselfWhileTheLevelIsOver) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_1& spinner = *spinnerOf(world);
    // To the left of the spinner, so the lean at the kill is negative, as the righting check
    // further down needs.
    play.placeAt(spinner.position() + vorn::Vec2(-60, 8));
    vorn::Audio::get().clearHistory();
    spinner.triggerFallingObject();
    const size_t stains = world.bloodSprites.size();
    // Stops on the frame in which the damage appears, so the squirts can still be seen whole and
    // scheduled.
    play.stepUntil([&] { return world.damage > 0; }, 120);
    EXPECT_EQ(world.damage, Enemy_3_1::kKillDamage);
    EXPECT_EQ(world.deathKind, PhysicObject::kDeathPlain);
    EXPECT_EQ(timesPlayed(kKillSound), 1);
    EXPECT_EQ(world.bloodSprites.size(), stains + 1);
    EXPECT_GT(particlesIn(world).others, 0) << "body parts";
    EXPECT_EQ(spinner.squirtsLeft, Enemy_3_1::kSquirts);
    EXPECT_TRUE(spinner.isScheduled(&Enemy_3_1::addAdditionalSquirts));
    play.step(3);
    EXPECT_NE(frameOf(spinner).find("_b"), std::string::npos) << "bloody now: " << frameOf(spinner);
    EXPECT_TRUE(game.scene()->levelOver);

    // Over: it rights itself at 15 degrees a second.
    const float lean = spinner.rotation();
    ASSERT_LT(lean, -1);
    play.step(30);
    // 30 frames give back 7.5 degrees, and min keeps the lean from passing upright: -20 becomes
    // -12.5, while -5 ends at 0.
    EXPECT_NEAR(spinner.rotation(), std::min(lean + 15 * 30 * kFrame, 0.0f), 1e-3);
    play.step(20);
    EXPECT_EQ(spinner.squirtsLeft, 0);
    EXPECT_FALSE(spinner.isScheduled(&Enemy_3_1::addAdditionalSquirts));
    EXPECT_EQ(world.damage, Enemy_3_1::kKillDamage) << "one kill";
}

TEST(SpinningEnemyTest, WithInvulnerabilityATouchOnlyDrawsBloodOnce) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    Enemy_3_1& spinner = *spinnerOf(world);
    play.placeAt(spinner.position() + vorn::Vec2(-20, 8));
    // Taken before the wake-up, as the single burst is looked for at this point.
    const vorn::Vec2 middle = play.body().getMiddlePosition();
    const size_t stains = world.bloodSprites.size();
    vorn::Audio::get().clearHistory();
    spinner.triggerFallingObject();
    int touching = 0;
    for (int i = 0; i < 20; ++i) {
        play.step();
        // Counts the frames that end with the spinner's centre inside the character's box. Without
        // several of them, a single burst would not show that a lasting touch bleeds once.
        touching += play.body().collisionRect.containsPoint(spinner.position());
    }
    EXPECT_GT(touching, 5);
    EXPECT_EQ(particlesAt(world, middle).bursts, 1);
    EXPECT_EQ(world.bloodSprites.size(), stains);
    EXPECT_EQ(timesPlayed(kKillSound), 0);
    EXPECT_FALSE(spinner.isScheduled(&Enemy_3_1::addAdditionalSquirts));
    EXPECT_TRUE(spinner.isScheduled(&Enemy_3_1::updateEnemy_3_1)) << "it rolls on";
    EXPECT_EQ(world.damage, 0);
}

TEST(SpinningEnemyTest, OneStarDestroysItAndARestartBringsItHomeAsleepWithItsLean) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Enemy_3_1& spinner = *spinnerOf(world);
    const vorn::Vec2 home = spinner.position();

    // The squirts after a kill, on their own: seven calls, four stains, seven bursts.
    const size_t stains = world.bloodSprites.size();
    // Set by hand, as no kill has happened here. The calls are made directly, and the spinner is
    // still asleep, so the bursts are found at its home.
    spinner.squirtsLeft = Enemy_3_1::kSquirts;
    for (int i = 0; i < Enemy_3_1::kSquirts; ++i) spinner.addAdditionalSquirts(0);
    EXPECT_EQ(world.bloodSprites.size(), stains + 4);
    EXPECT_EQ(particlesAt(world, home).bursts, Enemy_3_1::kSquirts);

    spinner.triggerFallingObject();
    play.step(30);
    const float lean = spinner.rotation();
    ASSERT_LT(lean, 0);
    vorn::Audio::get().clearHistory();
    // The reference keeps the star alive after the hit takes it off its parent, so it can still be
    // questioned below.
    const vorn::RefPtr<Bullet> star = putStar(world, spinner.position() - vorn::Vec2(20, 0));
    play.step();
    EXPECT_TRUE(star->spent());
    EXPECT_EQ(star->parent(), nullptr);
    EXPECT_EQ(spinner.hitPoints, 0);
    EXPECT_FALSE(spinner.isVisible());
    EXPECT_EQ(explosionsPlayed(), 1);
    EXPECT_EQ(game.scene()->numberOfRunningActions(), 1) << "the shake";
    EXPECT_FALSE(spinner.isScheduled(&Enemy_3_1::updateEnemy_3_1));
    const vorn::RefPtr<Bullet> passing = putStar(world, spinner.position());
    play.step();
    EXPECT_FALSE(passing->spent()) << "gone";

    // Called twice, so the checks below also cover a reset of a spinner that is already home.
    spinner.reset();
    spinner.reset();
    EXPECT_EQ(spinner.position(), home);
    EXPECT_TRUE(spinner.isVisible());
    EXPECT_FALSE(spinner.awake);
    EXPECT_EQ(spinner.hitPoints, 1);
    EXPECT_TRUE(spinner.isScheduled(&Enemy_3_1::updateEnemy_3_1));
    // The lean was read one frame before the star hit, and a frame can add 35 / 60, about 0.58
    // degrees, which the tolerance just covers.
    EXPECT_NEAR(spinner.rotation(), lean, 0.6f) << "its lean stays";
    // Its update is scheduled again, so these frames show that being asleep is what keeps it in
    // place.
    play.step(60);
    EXPECT_EQ(spinner.position(), home) << "asleep";
}

}  // namespace
