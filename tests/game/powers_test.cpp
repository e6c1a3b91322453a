// The powers on the real game, headless: the switches as the store holds them, loaded as a level starts
// through the loading screen, every power's effect on a fixture, none of them on a level never finished
// with a time, the datapad out of reach and no time stored with any on, and the time scale set back.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scheduler/Scheduler.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/menus/MainMenu.h"
#include "game/objects/Blade.h"
#include "game/objects/Datapad.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserBattery.h"
#include "game/objects/LaserSwitch.h"
#include "game/objects/LaserTurret.h"
#include "game/objects/Turret.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/Stars.h"

namespace {

const char* const kFlat = "fixture_flat.vornlevel";
const char* const kLava = "fixture_lava.vornlevel";
const char* const kObjects = "fixture_powers.vornlevel";
const char* const kDatapad = "fixture_datapad.vornlevel";
// fixture_datapad's start and exit door.
constexpr vorn::Vec2 kStart(162, 90);
constexpr vorn::Vec2 kExit(1386, 144);
// fixture_powers' switch, whose top line (the floor it makes) lies at y 88, 16 points over the ground.
constexpr float kSwitchX = 1500;
constexpr float kSwitchTopY = 88;
const vorn::Vec2 kAhead(300, 200);

// Stores the switches and, unless `timed` is false, a time for world 0 level 1, as a player who has
// finished it would have.
void storePowers(vorn::Store& store, std::initializer_list<int> powers, bool timed = true) {
    for (int power : powers) store.setBool(SavedKeys::activeMod(power), true);
    if (timed) store.setInt(SavedKeys::timeLevel(0, 1), 30);
}

// The nodes of class T anywhere under `node`.
template <typename T>
int countInTree(const vorn::Node& node) {
    int n = dynamic_cast<const T*>(&node) ? 1 : 0;
    for (const auto& child : node.children()) n += countInTree<T>(*child);
    return n;
}

float timeScale() {
    return vorn::Director::get().scheduler().timeScale();
}

bool showsFrame(const PhysicObject& body, const char* frame) {
    return body.isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName(frame));
}

// A press of jump held until the character is off the ground; whether it started a jump.
bool jumpPress(CharacterPlay& play) {
    play.press(vorn::keys::kW);
    play.step();
    const bool jumped = play.world()->jumpPower == 1600;
    play.step(3);
    play.release(vorn::keys::kW);
    play.step(2);
    return jumped;
}

void tap(CharacterPlay& play, int id, vorn::Vec2 at) {
    touchDownAt(*play.world(), id, at);
    touchUpAt(*play.world(), id, at);
}

// A finger put down on the world gives a shot of `frame` at once.
bool firesAtTouchDown(CharacterPlay& play, const char* frame) {
    touchDownAt(*play.world(), 1, play.body().getMiddlePosition() + kAhead);
    const auto shots = starsOf(*play.world());
    return shots.size() == 1 &&
           shots[0]->isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName(frame));
}

// What each power does, as seen on a fixture shortly after the start; false when the level plays as it
// would without it.
struct PowerCase {
    int power;
    const char* fixture;
    std::function<bool(CharacterPlay&)> shows;
};

const PowerCase kPowerCases[] = {
    {Power::LowGravity, kFlat, [](CharacterPlay& p) { return p.world()->gravity == -300; }},
    {Power::Invulnerability, kLava,
     [](CharacterPlay& p) {
         // Walked into the pool and left there for two seconds: nothing but lava around the middle.
         p.press(vorn::keys::kD);
         GameScene* scene = p.world()->gameScene();
         const int frames = p.stepUntil([&] { return scene->levelOver; }, 180);
         const float x = p.body().getMiddlePosition().x;
         return frames == 180 && x > 432 && x < 648;
     }},
    {Power::NoTurrets, kObjects,
     [](CharacterPlay& p) { return p.world()->turrets.empty() && countInTree<Turret>(*p.world()) == 0; }},
    {Power::DoubleJump, kFlat,
     [](CharacterPlay& p) {
         jumpPress(p);
         return jumpPress(p) && !jumpPress(p);
     }},
    {Power::NoBlades, kObjects,
     [](CharacterPlay& p) { return p.world()->blades.empty() && countInTree<Blade>(*p.world()) == 0; }},
    {Power::Jetpack, kFlat,
     [](CharacterPlay& p) {
         // A held jump rises some 205 points and comes down; the jetpack keeps on rising.
         const float startY = p.body().position().y;
         p.press(vorn::keys::kW);
         bool jetpackArt = false;
         for (int i = 0; i < 90; ++i) {
             p.step();
             jetpackArt = jetpackArt || showsFrame(p.body(), "korvath_jump_jetpack.png") ||
                          showsFrame(p.body(), "korvath_jump_jetpack_2.png");
         }
         const float y45 = p.body().position().y;
         p.step(30);
         return jetpackArt && y45 > startY + 400 && p.body().position().y > y45;
     }},
    {Power::RapidFire, kFlat,
     [](CharacterPlay& p) {
         // The next tap may fire after 0.12 s (8 frames), not 0.2 s (12).
         tap(p, 1, p.body().getMiddlePosition() + kAhead);
         const int frames = p.stepUntil([&] { return p.world()->canShoot; }, 30);
         return frames == 8;
     }},
    {Power::FastTime, kFlat, [](CharacterPlay&) { return timeScale() == 1.5f; }},
    {Power::SwappedEnds, kDatapad,
     [](CharacterPlay& p) {
         return std::abs(p.body().position().x - kExit.x) < 1 && p.world()->endDoor->position() == kStart &&
                p.world()->startPosition == kExit;
     }},
    {Power::DragonFire, kFlat, [](CharacterPlay& p) { return firesAtTouchDown(p, "d_fire_1.png"); }},
    {Power::UnlimitedJumps, kFlat,
     [](CharacterPlay& p) {
         jumpPress(p);
         return jumpPress(p) && jumpPress(p) && jumpPress(p);
     }},
    {Power::Builder, kFlat,
     [](CharacterPlay& p) {
         const int floors = p.world()->horizontalSegmentCount;
         const vorn::Vec2 at = p.body().getMiddlePosition() + kAhead;
         tap(p, 1, at);
         tap(p, 2, at);
         return p.world()->horizontalSegmentCount == floors + 2;
     }},
    {Power::NoLasers, kObjects,
     [](CharacterPlay& p) {
         GameLayer& w = *p.world();
         return w.laserBases.empty() && w.laserSwitches.empty() && w.laserBatteries.empty() &&
                countInTree<LaserBase>(w) + countInTree<LaserSwitch>(w) + countInTree<LaserBattery>(w) == 0 &&
                w.laserTurrets.size() == 1 && countInTree<LaserTurret>(w) == 1;
     }},
    {Power::SlowTime, kFlat, [](CharacterPlay&) { return timeScale() == 0.65f; }},
    {Power::Ghost, kFlat, [](CharacterPlay& p) { return p.body().opacity() == 30; }},
    {Power::LaserEyes, kFlat, [](CharacterPlay& p) { return firesAtTouchDown(p, "laser_eyes.png"); }},
    {Power::Teleport, kFlat,
     [](CharacterPlay& p) {
         const vorn::Vec2 at = p.body().getMiddlePosition() + kAhead;
         tap(p, 1, at);
         touchDownAt(*p.world(), 2, at);
         return p.body().position() == at;
     }},
};

TEST(PowersTest, EachPowerActsOnALevelWithATimeAndNoneOnALevelWithout) {
    for (const PowerCase& c : kPowerCases) {
        for (bool timed : {true, false}) {
            const std::string name =
                "power " + std::to_string(c.power + 1) + (timed ? ", level with a time" : ", level without");
            GameScenario game;
            storePowers(game.store(), {c.power}, timed);
            CharacterPlay play(game, c.fixture);
            ASSERT_TRUE(play) << name;
            EXPECT_EQ(play.world()->powers[size_t(c.power)], timed) << name;
            EXPECT_EQ(c.shows(play), timed) << name;
        }
    }
}

TEST(PowersTest, EveryPowerOnAtOnceWhereTheLevelHasNoTimeLeavesItAsBuilt) {
    GameScenario game;
    for (int i = 0; i < Power::Count; ++i) game.store().setBool(SavedKeys::activeMod(i), true);
    CharacterPlay play(game, kObjects);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    for (int i = 0; i < Power::Count; ++i) EXPECT_FALSE(world.powers[size_t(i)]) << i;
    EXPECT_EQ(world.turrets.size(), 1u);
    EXPECT_EQ(world.blades.size(), 2u);
    EXPECT_EQ(world.laserBases.size(), 2u);
    EXPECT_EQ(world.gravity, -700);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(play.body().opacity(), 255);
    ASSERT_TRUE(world.datapad);
    EXPECT_EQ(world.datapad->position(), vorn::Vec2(450, 120));
}

TEST(PowersTest, TheOneTimeChangesHoldThroughARestartAndTheSwitchTopStillHoldsTheCharacter) {
    GameScenario game;
    storePowers(game.store(), {Power::LowGravity, Power::NoTurrets, Power::NoBlades, Power::NoLasers,
                               Power::SlowTime, Power::Ghost});
    CharacterPlay play(game, kObjects);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.damagePlayer(1000);
    GameScene* scene = game.scene();
    ASSERT_LT(play.stepUntil([&] { return scene->levelOver; }, 10), 10);
    ASSERT_LT(play.stepUntil([&] { return !scene->levelOver; }, 200), 200) << "1.5 s at 0.65";
    EXPECT_TRUE(world.turrets.empty() && world.blades.empty() && world.laserBases.empty() &&
                world.laserSwitches.empty() && world.laserBatteries.empty());
    EXPECT_EQ(countInTree<Turret>(world) + countInTree<Blade>(world) + countInTree<LaserBase>(world) +
                  countInTree<LaserSwitch>(world) + countInTree<LaserBattery>(world),
              0);
    EXPECT_EQ(countInTree<LaserTurret>(world), 1) << "laser turrets stay";
    EXPECT_EQ(world.gravity, -300);
    EXPECT_EQ(timeScale(), 0.65f);
    EXPECT_EQ(play.body().opacity(), 30);

    // Dropped over where the switch was, the character lands on its top, over the ground line.
    play.placeAt({kSwitchX, 250});
    play.step(120);
    EXPECT_TRUE(play.body().onGround);
    EXPECT_NEAR(play.body().collisionRect.origin.y, kSwitchTopY, 0.5f);
}

TEST(PowersTest, WithAnyPowerOnTheDatapadIsOutOfReachAndTheRunKeepsNoTime) {
    const struct {
        const char* name;
        int power;  // -1: none
        bool timed;
        bool powered;
    } cases[] = {
        {"the power that changes nothing in play", Power::NoEffect, true, true},
        {"ghost", Power::Ghost, true, true},
        {"no power", -1, true, false},
        {"a power on a level without a time is off", Power::NoEffect, false, false},
    };
    for (const auto& c : cases) {
        GameScenario game;
        if (c.power >= 0) game.store().setBool(SavedKeys::activeMod(c.power), true);
        if (c.timed) game.store().setInt(SavedKeys::timeLevel(0, 1), 30);
        CharacterPlay play(game, kDatapad);
        ASSERT_TRUE(play) << c.name;
        GameLayer& world = *play.world();
        ASSERT_TRUE(world.datapad) << c.name;
        EXPECT_EQ(world.datapad->position() == vorn::Vec2(-10000, -10000), c.powered) << c.name;
        // The datapad's spot lies on the way to the exit, a couple of seconds off.
        play.press(vorn::keys::kD);
        ASSERT_LT(play.stepUntil([&] { return world.levelFinished; }, 300), 300) << c.name;
        game.reopenStore();
        EXPECT_EQ(game.store().getBool(SavedKeys::datapadLevel(0, 1)), !c.powered) << c.name;
        const int stored = game.store().getInt(SavedKeys::timeLevel(0, 1));
        if (c.powered)
            EXPECT_EQ(stored, 30) << c.name << ": the best time stays";
        else
            EXPECT_LT(stored, 30) << c.name << ": the run's time is the new best";
        EXPECT_TRUE(game.store().getBool(SavedKeys::unlockedLevel(0, 2))) << c.name;
    }
}

TEST(PowersTest, SwappedEndsHoldThroughADeathAndTheFormerStartIsTheExit) {
    GameScenario game;
    storePowers(game.store(), {Power::SwappedEnds});
    CharacterPlay play(game, kDatapad);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    EXPECT_NEAR(play.body().position().x, kExit.x, 1);
    EXPECT_EQ(world.endDoorLeft, kStart.x);
    EXPECT_EQ(world.endDoorRight, kStart.x);
    const float doorHeight = world.endDoor->contentSize().height;
    EXPECT_EQ(world.endDoorTop, kStart.y + doorHeight / 2);
    EXPECT_EQ(world.endDoorBottom, kStart.y - doorHeight / 2);

    world.damagePlayer(1000);
    GameScene* scene = game.scene();
    ASSERT_LT(play.stepUntil([&] { return scene->levelOver; }, 10), 10);
    ASSERT_LT(play.stepUntil([&] { return !scene->levelOver; }, 120), 120);
    EXPECT_EQ(play.body().position(), kExit) << "back at the former exit";
    EXPECT_EQ(world.endDoor->position(), kStart);

    play.press(vorn::keys::kA);
    ASSERT_LT(play.stepUntil([&] { return world.levelFinished; }, 300), 300) << "the way out is the start";
    EXPECT_LT(play.body().position().x, kStart.x + 60);
}

TEST(PowersTest, SwappedEndsOnALevelWithoutAnExitChangeNothing) {
    GameScenario game;
    storePowers(game.store(), {Power::SwappedEnds});
    const std::string level = game.writeFile(
        "no_exit.vornlevel", R"({"pieces": [[1, 0, 0, 0, "it_character.png", 162, 90, 0, 0, 0, 0, []]]})");
    GameScene* scene = game.startLevel(level);
    ASSERT_TRUE(scene);
    GameLayer& world = *scene->gameLayer;
    EXPECT_TRUE(world.powers[Power::SwappedEnds]);
    EXPECT_EQ(world.startPosition, kStart);
    game.step(90);
    EXPECT_NEAR(world.character->position().x, kStart.x, 1);
    EXPECT_FALSE(scene->levelOver);
}

TEST(PowersTest, TimeScaleIsSetAtEveryLevelStartAndBackToNormalWhenTheLevelIsLeft) {
    const struct {
        std::initializer_list<int> powers;
        float scale;
    } cases[] = {
        {{Power::FastTime}, 1.5f},
        {{Power::SlowTime}, 0.65f},
        {{Power::FastTime, Power::SlowTime}, 0.65f},
    };
    for (const auto& c : cases) {
        GameScenario game;
        storePowers(game.store(), c.powers);
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        EXPECT_EQ(timeScale(), c.scale);
        // The level time counts frames whatever the scale.
        const float before = play.world()->levelTime;
        play.step(60);
        EXPECT_NEAR(play.world()->levelTime - before, 1.0f, 1e-4f);

        // The next level, never finished, runs at normal speed; so does the menu after a level.
        ASSERT_TRUE(game.startLevel(GameScenario::fixture(kFlat), 0, 2));
        EXPECT_FALSE(game.world()->powers[Power::FastTime]);
        EXPECT_EQ(timeScale(), 1.0f);
        ASSERT_TRUE(game.startLevel(GameScenario::fixture(kFlat), 0, 1));
        EXPECT_EQ(timeScale(), c.scale);
        vorn::Director::get().replaceScene(MainMenu::scene().get());
        game.step(2);
        EXPECT_EQ(timeScale(), 1.0f);
        // Whatever scale a level finds, it starts at its own.
        vorn::Director::get().scheduler().setTimeScale(2.0f);
        ASSERT_TRUE(game.startLevel(GameScenario::fixture(kFlat), 0, 2));
        EXPECT_EQ(timeScale(), 1.0f);
    }
}

TEST(PowersTest, FastTimeMovesTheCharacterFurtherInTheSameFrames) {
    float walked[2] = {};
    for (int fast = 0; fast < 2; ++fast) {
        GameScenario game;
        if (fast) storePowers(game.store(), {Power::FastTime});
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        // Up to full speed first, then a stretch at it.
        play.press(vorn::keys::kD);
        play.step(35);
        const float x = play.body().position().x;
        play.step(20);
        walked[fast] = play.body().position().x - x;
    }
    EXPECT_NEAR(walked[1] / walked[0], 1.5f, 0.02f);
}

}  // namespace
