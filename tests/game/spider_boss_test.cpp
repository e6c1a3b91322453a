// The spider on its own arena (content/levels/3_22.vls: the spider's middle at 2250, 264 on its ledge,
// a perch at x 1440-1584 with its floor at 216 in the webs' band, a higher one at x 1692-1800 with its
// floor at 360, one laser base and one remains piece), headless: the climb after the character, a
// web's pull and hold, the three phases of four hits, its death and the restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/KeyCodes.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/bosses/Boss_3_2.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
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
const Vec2 kSpiderHome(2250, 264);
// Standing on the ground, far left of the spider and below its webs.
const Vec2 kSafeSpot(1200, 120);
// Standing on the low perch, in the webs' band.
const Vec2 kLowPerch(1560, 264);
// Standing on the high perch, above the spider's home.
const Vec2 kHighPerch(1746, 408);

// Effects whose file starts with `prefix` (a sound of several variants) since the history was cleared.
int effectsPlayed(const std::string& prefix) {
    int n = 0;
    for (const auto& entry : vorn::Audio::get().history())
        n += entry.kind == vorn::Audio::Kind::Effect && entry.name.starts_with(prefix);
    return n;
}

struct Arena {
    GameScenario game;
    CharacterPlay play{game, "", 3, 22};
    GameLayer& world = *play.world();
    Boss_3_2& spider = dynamic_cast<Boss_3_2&>(*world.enemies.at(0));

    int explosions() const { return spritesShowing(*world.objectBatch, "Explosion_1_"); }
    bool over() const { return world.gameScene()->levelOver; }
    // `n` stars at the spider in one frame; the stars used.
    int starsAtOnce(int n) {
        const size_t before = world.stars.size();
        for (int i = 0; i < n; ++i) putStar(world, spider.position() + Vec2(float(i), 0), 90);
        play.step();
        return int(before + size_t(n) - world.stars.size());
    }
    // It starts by climbing until its first turn (2 s) finds the character below: the character waits
    // on the ground until the spider is back home.
    void settleAtHome() {
        play.placeAt(kSafeSpot);
        const int frames =
            play.stepUntil([&] { return !spider.movingUp && spider.position().y == kSpiderHome.y; }, 600);
        ASSERT_LT(frames, 600) << "the spider settled at home";
    }
    // Back home from a phase's jump.
    void waitForReturn() {
        const int frames = play.stepUntil([&] { return spider.position().y <= kSpiderHome.y; }, 600);
        ASSERT_LT(frames, 600) << "the spider came back down";
    }
};

TEST(SpiderBossTest, ItClimbsAfterTheCharacterAndNeverSinksBelowItsHome) {
    Arena a;
    ASSERT_TRUE(a.play);
    EXPECT_EQ(a.spider.homeY, int(kSpiderHome.y));
    EXPECT_EQ(a.spider.phase, 1);
    EXPECT_FLOAT_EQ(a.spider.speed, 300);
    a.settleAtHome();

    a.play.placeAt(kHighPerch);
    // The next turn (every 2.0 s in phase 1) sends it up.
    const int turn = a.play.stepUntil([&] { return a.spider.movingUp; }, 130);
    ASSERT_LT(turn, 130);
    const float y = a.spider.position().y;
    a.play.step();
    EXPECT_NEAR(a.spider.position().y - y, 300 * kFrame, 0.01f);
    a.play.step(30);
    EXPECT_GT(a.spider.position().y, kHighPerch.y) << "it climbs past the character before the next turn";

    a.play.placeAt(kSafeSpot);
    float lowest = a.spider.position().y;
    for (int i = 0; i < 360; ++i) {
        a.play.step();
        lowest = std::min(lowest, a.spider.position().y);
    }
    EXPECT_FALSE(a.spider.movingUp);
    EXPECT_FLOAT_EQ(lowest, kSpiderHome.y);
    EXPECT_FLOAT_EQ(a.spider.position().x, kSpiderHome.x);
}

TEST(SpiderBossTest, AWebPullsTheCharacterLeftThenHoldsItForTwoPointSevenFiveSecondsWhateverCatchesItAgain) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.settleAtHome();
    a.play.placeAt(kLowPerch);
    vorn::Audio::get().clearHistory();
    const int caught = a.play.stepUntil([&] { return a.world.inWeb; }, 240);
    ASSERT_LT(caught, 240) << "a web reached the perch";
    EXPECT_TRUE(a.world.forcedLeft);
    EXPECT_EQ(a.world.jumpPower, 0);
    EXPECT_FALSE(a.over()) << "a web never kills";
    const float caughtAt = a.play.body().position().x;

    const int pulled = a.play.stepUntil([&] { return !a.world.forcedLeft; }, 60);
    EXPECT_NEAR(pulled, 0.3f / kFrame, 1);
    EXPECT_LT(a.play.body().position().x, caughtAt) << "pulled to the left";

    // Held fast: no step to the right and no jump, however the keys are held, while webs keep coming.
    const Vec2 heldAt = a.play.body().position();
    a.play.press(vorn::keys::kRight);
    a.play.press(vorn::keys::kUp);
    float highest = heldAt.y, rightmost = heldAt.x;
    const int held = a.play.stepUntil(
        [&] {
            highest = std::max(highest, a.play.body().position().y);
            rightmost = std::max(rightmost, a.play.body().position().x);
            return !a.world.inWeb;
        },
        400);
    a.play.release(vorn::keys::kRight);
    a.play.release(vorn::keys::kUp);
    EXPECT_NEAR(pulled + held, 2.75f / kFrame, 1) << "a later catch does not extend the hold";
    EXPECT_GE(timesPlayed(Utilities::soundFileName(16)), 2) << "caught again while held";
    EXPECT_LE(rightmost, heldAt.x);
    EXPECT_LE(highest, heldAt.y + 0.5f);
    EXPECT_FALSE(a.over());
}

TEST(SpiderBossTest, ThreePhasesOfFourHitsTheJumpBetweenThemAndDeathAtTheTwelfth) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.settleAtHome();
    // Reach: exactly 100 points away is a miss, just inside a hit.
    putStar(a.world, a.spider.position() + Vec2(0, 100), 90);
    a.play.step();
    EXPECT_EQ(a.spider.hitCount, 0);
    EXPECT_EQ(a.starsAtOnce(1), 1);
    EXPECT_EQ(a.spider.hitCount, 1);
    EXPECT_EQ(a.explosions(), 1);

    // Two stars in one frame are two hits; the fourth hit ends the phase with a second explosion.
    EXPECT_EQ(a.starsAtOnce(2), 2);
    EXPECT_EQ(a.spider.hitCount, 3);
    const int before = a.explosions();
    EXPECT_EQ(a.starsAtOnce(1), 1);
    EXPECT_EQ(a.explosions() - before, 2);
    EXPECT_EQ(a.spider.phase, 2);
    EXPECT_EQ(a.spider.hitCount, 0);
    EXPECT_FLOAT_EQ(a.spider.position().y, Boss_3_2::kJumpOffY);
    EXPECT_FLOAT_EQ(a.spider.speed, 700);
    putStar(a.world, kSpiderHome, 90);
    a.play.step();
    EXPECT_EQ(a.spider.hitCount, 0) << "out of reach up there";

    // It comes back down at the new speed; four stars at once finish phase 2.
    a.play.stepUntil([&] { return !a.spider.movingUp && a.spider.position().y < 1900; }, 120);
    const float y = a.spider.position().y;
    a.play.step();
    EXPECT_NEAR(y - a.spider.position().y, 700 * kFrame, 0.01f);
    a.waitForReturn();
    EXPECT_EQ(a.starsAtOnce(4), 4);
    EXPECT_EQ(a.spider.phase, 3);
    EXPECT_FLOAT_EQ(a.spider.speed, 900);

    // Phase 3: with three hits taken, five stars arrive at once; one kills, the rest fly on.
    a.waitForReturn();
    EXPECT_EQ(a.starsAtOnce(3), 3);
    a.world.inWeb = a.world.forcedLeft = true;
    vorn::Audio::get().clearHistory();
    EXPECT_EQ(a.starsAtOnce(5), 1) << "the scan stops at the death";
    EXPECT_EQ(a.spider.phase, 4) << "no phase past the last";
    EXPECT_FALSE(a.spider.isVisible());
    EXPECT_FALSE(a.spider.isScheduled(&Boss_3_2::checkBullets));
    EXPECT_FALSE(a.world.inWeb || a.world.forcedLeft) << "its death frees the character at once";
    EXPECT_EQ(effectsPlayed("explosion_"), 1) << "the twelfth hit's sound";
    ASSERT_EQ(a.world.laserBases.size(), 1u);
    EXPECT_TRUE(static_cast<LaserBase&>(*a.world.laserBases[0]).disabled);
    EXPECT_EQ(a.world.gameScene()->numberOfRunningActions(), 0) << "no lasting shake for the first spider";

    // The body falls home and goes; the remains show 0.7 s after the death.
    ASSERT_NE(a.world.bossExtraSprite, nullptr);
    EXPECT_EQ(spritesShowing(*a.world.objectBatch, "spider_falling"), 1);
    a.play.step(40);
    EXPECT_FALSE(a.world.bossExtraSprite->isVisible());
    a.play.step(4);
    EXPECT_TRUE(a.world.bossExtraSprite->isVisible());
    EXPECT_EQ(a.spider.remainsShown(), a.world.bossExtraSprite);
    EXPECT_EQ(spritesShowing(*a.world.objectBatch, "spider_falling"), 0);
    EXPECT_FALSE(a.over());
}

TEST(SpiderBossTest, TheRestartRevivesItWhereItStandsAndCallsOffPendingReleases) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.settleAtHome();
    a.play.placeAt(kLowPerch);
    ASSERT_LT(a.play.stepUntil([&] { return a.world.inWeb; }, 240), 240);
    a.play.step(10);
    EXPECT_TRUE(a.spider.isScheduled(&Boss_3_2::removeNet));
    a.world.restartLevel();
    EXPECT_FALSE(a.spider.isScheduled(&Boss_3_2::removeNet));
    EXPECT_FALSE(a.spider.isScheduled(&Boss_3_2::removeForceLeft));

    // A hold that began after the restart is not cut short by the old catch's release.
    a.play.placeAt(kSafeSpot);
    a.world.inWeb = true;
    a.play.step(int(2.75f / kFrame));
    EXPECT_TRUE(a.world.inWeb);
    a.world.inWeb = false;

    // Killed on its way back from a phase's jump, it comes back in phase 1 where it was, shown again.
    a.play.step(2);
    a.starsAtOnce(4);
    a.play.step(20);
    a.waitForReturn();
    for (int phase = 2; phase <= 3; ++phase) {
        a.starsAtOnce(4);
        a.waitForReturn();
    }
    ASSERT_FALSE(a.spider.isVisible());
    a.play.step(10);
    a.world.restartLevel();
    EXPECT_TRUE(a.spider.isVisible());
    EXPECT_EQ(a.spider.phase, 1);
    EXPECT_EQ(a.spider.hitCount, 0);
    EXPECT_FLOAT_EQ(a.spider.speed, 300);
    EXPECT_EQ(a.spider.remainsShown(), nullptr);
    a.play.step(60);
    EXPECT_FALSE(a.world.bossExtraSprite->isVisible()) << "the remains due to show stay hidden";
    EXPECT_TRUE(a.spider.isScheduled(&Boss_3_2::shoot));
}

TEST(SpiderBossTest, ItsBodyKillsAndFreezesItButUnderInvulnerabilityOnlyBleedsOncePerTouch) {
    {
        Arena a;
        ASSERT_TRUE(a.play);
        a.settleAtHome();
        a.play.placeAt(kSpiderHome + Vec2(0, -60));
        a.play.step(2);
        EXPECT_GE(a.world.damage, 2000);
        EXPECT_FALSE(a.spider.isScheduled(&Boss_3_2::updateBoss_3_2)) << "frozen until the restart";
        a.play.step(2);
        EXPECT_TRUE(a.over());
    }
    Arena a;
    ASSERT_TRUE(a.play);
    a.world.powers[Power::Invulnerability] = true;
    a.settleAtHome();
    const int stains = a.world.bloodStainIndex;
    a.play.placeAt(kSpiderHome + Vec2(0, -60));
    a.play.step();
    const Vec2 middle = a.play.body().getMiddlePosition();
    EXPECT_EQ(particlesAt(a.world, middle).bursts, 1);
    a.play.step(30);
    EXPECT_EQ(particlesAt(a.world, middle).bursts, 1) << "one bleed for the whole touch";
    EXPECT_EQ(a.world.bloodStainIndex, stains);
    EXPECT_EQ(a.world.damage, 0);
    EXPECT_TRUE(a.spider.isScheduled(&Boss_3_2::updateBoss_3_2)) << "the fight goes on";
    EXPECT_FALSE(a.over());
}

TEST(SpiderBossTest, InvulnerableTheWebsOnlyBleedEveryFrameAndTheFightIsStillWon) {
    Arena a;
    ASSERT_TRUE(a.play);
    a.world.powers[Power::Invulnerability] = true;
    a.settleAtHome();
    a.play.placeAt(kLowPerch);
    const int reached = a.play.stepUntil(
        [&] {
            return std::any_of(a.spider.webs.begin(), a.spider.webs.end(), [&](const auto& web) {
                return web->boundingBox().intersectsRect(a.play.body().collisionRect);
            });
        },
        240);
    ASSERT_LT(reached, 240);
    // A burst on every frame of the overlap (the bursts last longer than these frames).
    const int stains = a.world.bloodStainIndex;
    auto bursts = [&] { return particlesAt(a.world, a.play.body().getMiddlePosition()).bursts; };
    const int first = bursts();
    EXPECT_GE(first, 1);
    a.play.step(3);
    EXPECT_EQ(bursts(), first + 3);
    EXPECT_EQ(a.world.bloodStainIndex, stains) << "bursts only, no stain";
    EXPECT_FALSE(a.world.inWeb) << "never caught";
    EXPECT_TRUE(std::all_of(a.spider.webs.begin(), a.spider.webs.end(), [](const auto& web) {
        return web->isVisible();
    })) << "the webs fly on";

    // Twelve hits win even so, and the way out is open.
    a.play.placeAt(kSafeSpot);
    for (int phase = 1; phase <= 3; ++phase) {
        a.waitForReturn();
        a.starsAtOnce(4);
        a.play.step(30);
    }
    EXPECT_FALSE(a.spider.isVisible());
    a.play.placeAt(Vec2(2600, 120));
    a.play.press(vorn::keys::kRight);
    a.play.stepUntil([&] { return a.world.levelFinished; }, 240);
    a.play.release(vorn::keys::kRight);
    EXPECT_TRUE(a.world.levelFinished);
    EXPECT_FALSE(a.over());
}

// Two spiders (fixture_spiders.vls) killed in one frame, while the first one's remains still wait out
// their delay: each takes its own remains, each shuts down the next laser base, and the second,
// finding the first base already dark on its way, sets the scene shaking for good.
TEST(SpiderBossTest, TwoSpidersDyingTogetherTakeTheirOwnRemainsAndTheLaterOneShakesTheScene) {
    GameScenario game;
    CharacterPlay play(game, "fixture_spiders.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    ASSERT_EQ(world.enemies.size(), 2u);
    auto& first = dynamic_cast<Boss_3_2&>(*world.enemies[0]);
    auto& second = dynamic_cast<Boss_3_2&>(*world.enemies[1]);
    play.stepUntil([&] { return !first.movingUp && first.position().y == first.homeY; }, 600);
    // Eleven hits each, then the twelfth for both in the same frame.
    for (Boss_3_2* spider : {&first, &second}) {
        spider->phase = 3;
        spider->hitCount = 3;
    }
    world.gameScene()->stopAllActions();
    putStar(world, first.position(), 90);
    putStar(world, second.position(), 90);
    play.step();
    ASSERT_FALSE(first.isVisible());
    ASSERT_FALSE(second.isVisible());
    EXPECT_EQ(first.remainsShown(), world.bossExtraSprite);
    EXPECT_EQ(second.remainsShown(), world.bossExtraSprite2) << "not the first's, still waiting to show";
    for (const auto& node : world.laserBases) EXPECT_TRUE(static_cast<LaserBase&>(*node).disabled);
    EXPECT_EQ(world.gameScene()->numberOfRunningActions(), 1) << "the lasting shake";
    play.step(44);
    EXPECT_TRUE(world.bossExtraSprite->isVisible());
    EXPECT_TRUE(world.bossExtraSprite2->isVisible());
    play.step(120);
    EXPECT_EQ(world.gameScene()->numberOfRunningActions(), 1) << "it lasts until the restart";
    world.restartLevel();
    EXPECT_EQ(world.gameScene()->numberOfRunningActions(), 0);
    EXPECT_FALSE(world.bossExtraSprite->isVisible() || world.bossExtraSprite2->isVisible());
}

}  // namespace
