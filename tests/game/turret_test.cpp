// Gun turrets on the real game, headless (fixture_watchers): the roof hides the way from the turret on
// it, which then neither turns nor fires; the sentry in the open fires once per reload, its missiles
// fly straight at a fixed speed and are spent on the character (140 damage, shot), on terrain or at
// the end of their flight; the aiming rule as the game has always turned; a restart points it home.

#include "game/objects/Turret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Fireball.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kLevel = "fixture_watchers.vornlevel";
const char* const kShot = "turret_gun_0.wav";
const char* const kHurt = "hurt_0.wav";
constexpr float kStandingY = 120;

struct Turrets {
    Turret* blind = nullptr;
    Turret* sentry = nullptr;
};

Turrets turretsOf(const GameLayer& world) {
    const std::vector<Turret*> all = objectsOf<Turret>(world.objectBatch);
    if (all.size() != 2) {
        ADD_FAILURE() << "the fixture has " << all.size() << " turrets";
        return {};
    }
    return {all[0], all[1]};
}

// The frames, counted from the call, on which `turret` fired, over `frames` frames.
std::vector<int> shotFrames(CharacterPlay& play, Turret& turret, int frames) {
    std::vector<int> shots;
    bool ready = turret.gunReady;
    for (int i = 0; i < frames; ++i) {
        play.step();
        if (ready && !turret.gunReady) shots.push_back(i);
        ready = turret.gunReady;
    }
    return shots;
}

TEST(TurretTest, BehindTheRoofItNeitherTurnsNorFiresAndATranslucentCharacterIsNotShotAt) {
    struct Case {
        const char* what;
        float x;
        uint8_t opacity;
    };
    for (const Case& c : {Case{"left of the roof", 162, 255}, Case{"under the blind turret", 738, 255},
                          Case{"far right, the sentry translucent to it", 1900, 128}}) {
        SCOPED_TRACE(c.what);
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        const Turrets t = turretsOf(*play.world());
        ASSERT_TRUE(t.blind && t.sentry);
        play.placeAt(vorn::Vec2(c.x, kStandingY));
        play.body().setOpacity(c.opacity);
        vorn::Audio::get().clearHistory();
        play.step(180);
        EXPECT_FALSE(t.blind->canSee);
        EXPECT_EQ(t.blind->rotation(), 180) << "not turned";
        EXPECT_TRUE(t.blind->missiles.empty());
        EXPECT_TRUE(t.sentry->missiles.empty());
        EXPECT_EQ(timesPlayed(kShot), 0);
        EXPECT_EQ(play.world()->damage, 0);
        if (c.opacity != 255) {
            EXPECT_TRUE(t.sentry->canSee) << "seen, only not shot at";
            EXPECT_NE(t.sentry->rotation(), 90);
        }
    }
}

// Sight is tested every 0.1 s, so the first shot comes within 6 frames of coming into view; then one
// shot per 3 / fireRate seconds.
TEST(TurretTest, InSightItFiresOncePerReload) {
    for (int rate : {1, 3}) {
        SCOPED_TRACE("fire rate " + std::to_string(rate));
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        const Turrets t = turretsOf(*play.world());
        ASSERT_TRUE(t.sentry);
        t.sentry->fireRate = rate;
        t.sentry->damagePerHit = 0;  // the character outlives the count
        play.placeAt(vorn::Vec2(1400, kStandingY));
        vorn::Audio::get().clearHistory();
        const std::vector<int> shots = shotFrames(play, *t.sentry, 6 * 60 + 30);
        ASSERT_EQ(shots.size(), size_t(1 + 2 * rate));
        EXPECT_LE(shots[0], 6);
        for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 180 / rate, 1);
        EXPECT_EQ(timesPlayed(kShot), int(shots.size()));
    }
}

// Fired straight down (the sentry's rotation 90, give or take the angle's rounding) from 30 points below the
// sentry, at 17500 points over 15 - 40 / 4 = 5 s: 58.3 points a frame, upright-turned like the gun; spent on
// the character it stands over: 140, shot, hurt, and the character lives.
TEST(TurretTest, AMissileFliesStraightFromTheMuzzleAndIsSpentOnTheCharacter) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Turrets t = turretsOf(world);
    ASSERT_TRUE(t.sentry);
    EXPECT_EQ(t.sentry->missileSpeed, 40);
    EXPECT_EQ(t.sentry->flightSeconds(), 5);
    const vorn::Vec2 gun = t.sentry->position();
    play.placeAt(vorn::Vec2(gun.x, kStandingY));
    vorn::Audio::get().clearHistory();
    ASSERT_LT(play.stepUntil([&] { return !t.sentry->missiles.empty(); }, 10), 10);
    vorn::Sprite* missile = t.sentry->missiles[0].get();
    const vorn::RefPtr<vorn::Sprite> keep(missile);
    EXPECT_NEAR(missile->rotation(), 90, 0.01f);
    EXPECT_EQ(missile->parent(), t.sentry->parent());
    EXPECT_EQ(missile->zOrder(), t.sentry->zOrder() - 1);
    // The turret turns on, the missile keeps its line.
    std::vector<vorn::Vec2> path{missile->position()};
    while (!t.sentry->missiles.empty() && path.size() < 20) {
        play.step();
        path.push_back(missile->position());
    }
    ASSERT_LT(path.size(), 20u) << "never hit";
    EXPECT_NEAR(path[0].y, gun.y - Turret::kMuzzleOffset, 58.4f) << "fired this frame, one step flown";
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, gun.x, 0.01f);
        EXPECT_NEAR(path[i - 1].y - path[i].y, 17500.0f / 5 / 60, 0.5f);
    }
    EXPECT_LT(path.back().distance(play.body().getMiddlePosition()), Turret::kHitDistance);
    EXPECT_EQ(missile->parent(), nullptr) << "off the screen";
    EXPECT_EQ(world.damage, Turret::kDamagePerHit);
    EXPECT_EQ(world.deathKind, PhysicObject::kDeathShot);
    EXPECT_EQ(timesPlayed(kHurt), 1);
    play.step(60);
    EXPECT_FALSE(world.gameScene()->levelOver) << "one missile does not kill";
}

// Off to the side of the sentry, its first missile goes straight down into the ground and is gone
// there, hurting nobody; a missile in the open is gone when its flight ends.
TEST(TurretTest, AMissileIsSpentOnTerrainAndAtTheEndOfItsFlight) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Turrets t = turretsOf(world);
    ASSERT_TRUE(t.sentry);
    play.placeAt(vorn::Vec2(1400, kStandingY));
    ASSERT_LT(play.stepUntil([&] { return !t.sentry->missiles.empty(); }, 10), 10);
    const vorn::RefPtr<vorn::Sprite> missile = t.sentry->missiles[0];
    ASSERT_LT(play.stepUntil([&] { return t.sentry->missiles.empty(); }, 10), 10);
    EXPECT_EQ(missile->parent(), nullptr);
    EXPECT_GT(missile->position().y - missile->contentSize().width / 2, 72 - 58.4f);
    EXPECT_LT(missile->position().y - missile->contentSize().width / 2, 72.0f) << "at the ground line";
    EXPECT_EQ(world.damage, 0);

    // Up into the empty sky from the blind turret, which is made to see the character right above it
    // for one frame: 5 s of flight at speed 40, then it is gone.
    t.blind->missileSpeed = 40;
    t.blind->unschedule(&Turret::updateCanSee);
    t.blind->canSee = true;
    t.blind->setRotation(-90);
    play.placeAt(vorn::Vec2(t.blind->position().x, 700));
    play.step();
    t.blind->canSee = false;
    play.placeAt(vorn::Vec2(162, kStandingY));
    ASSERT_EQ(t.blind->missiles.size(), 1u);
    const int frames = play.stepUntil([&] { return t.blind->missiles.empty(); }, 400);
    EXPECT_NEAR(frames, 5 * 60, 2);
}

// The rule, one frame of 0.1 s (14 degrees at most): the short way in most cases, the long way where
// the wrap-around corrections make it so (from 100 to -100 it turns down through 0, 200 degrees,
// rather than up through 180, 160).
TEST(TurretTest, TheAimingRuleTurnsAsItAlwaysHas) {
    struct Case {
        float current, target, expected;
    };
    for (const Case c : {Case{10, 50, 24}, Case{50, 40, 40}, Case{-30, 20, 344}, Case{350, 10, 364},
                         Case{100, -100, 86}, Case{10, -10, -4}, Case{-170, -100, 176}}) {
        SCOPED_TRACE(std::to_string(c.current) + " towards " + std::to_string(c.target));
        EXPECT_FLOAT_EQ(Turret::turnTowards(c.current, c.target, 0.1f), c.expected);
    }
}

TEST(TurretTest, ARestartPointsItHomeWithTheGunReadyAndLeavesMissilesFlying) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    const Turrets t = turretsOf(*play.world());
    ASSERT_TRUE(t.sentry);
    play.placeAt(vorn::Vec2(1400, kStandingY));
    ASSERT_LT(play.stepUntil([&] { return !t.sentry->missiles.empty(); }, 10), 10);
    play.step();
    ASSERT_NE(t.sentry->rotation(), 90);
    ASSERT_FALSE(t.sentry->gunReady);
    for (int twice = 0; twice < 2; ++twice) t.sentry->reset();
    EXPECT_EQ(t.sentry->rotation(), 90);
    EXPECT_TRUE(t.sentry->gunReady);
    EXPECT_FALSE(t.sentry->canSee);
    EXPECT_EQ(t.sentry->missiles.size(), 1u);
}

// A level file from elsewhere can hold what the compiler refuses: a missile speed that leaves no flight
// time, a fire rate and a jump speed of 0. Each is taken at the nearest usable value, with a log line.
TEST(TurretTest, ParametersNoCompiledLevelHoldsAreMadeUsableAndLogged) {
    std::ifstream in(GameScenario::fixture(kLevel));
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"40, 1, 90, \"da_turret_1.png\"",
                                                                       "75, 0, 90, \"da_turret_1.png\""},
                                   {"10, 2, 3, \"it_fireball.png\"", "0, 2, 3, \"it_fireball.png\""}}) {
        const size_t at = level.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        level.replace(at, from.size(), to);
    }
    GameScenario game;
    vorn::clearLogHistory();
    ASSERT_TRUE(game.startLevel(game.writeFile("fixture_watchers.vornlevel", level)));
    ASSERT_TRUE(game.world());
    const Turrets t = turretsOf(*game.world());
    ASSERT_TRUE(t.sentry);
    EXPECT_EQ(t.sentry->missileSpeed, 59);
    EXPECT_EQ(t.sentry->flightSeconds(), 0.25f);
    EXPECT_EQ(t.sentry->fireRate, 1);
    EXPECT_TRUE(
        vorn::logContains("has missileSpeed 75, which leaves its missiles no flight time; 59 is used"));
    EXPECT_TRUE(vorn::logContains("has fireRate 0, which the object divides by; 1 is used"));
    const std::vector<Fireball*> balls = objectsOf<Fireball>(game.world()->objectBatch);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->jumpSpeed, 1);
    EXPECT_TRUE(vorn::logContains("has jumpSpeed 0, which the object divides by; 1 is used"));
}

}  // namespace
