// The character's movement on the real game, headless, driven by keys as a player drives it: running
// and friction, jump heights, walls, ceilings, water, lava and falling out of the world, each on a small
// fixture level.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scheduler/Scheduler.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

namespace {

using vorn::keys::kLeft;
using vorn::keys::kRight;
using vorn::keys::kUp;
using vorn::keys::kW;

const char* const kFlat = "fixture_flat.vornlevel";
const char* const kWalls = "fixture_walls.vornlevel";

// The character's middle stands this high on the ground line (72 + half its 96-point box).
constexpr float kStandingY = 120;

// A sound effect whose file name starts so (jumps come in variants).
bool played(const std::string& prefix) {
    for (const auto& entry : vorn::Audio::get().history())
        if (entry.name.rfind(prefix, 0) == 0) return true;
    return false;
}

const char* const kJumpSound = "jump_";
const char* const kLavaSound = "death_saw_";
const char* const kDeathSound = "death_1";

// The horizontal speed after each of `frames` frames.
std::vector<int> speeds(CharacterPlay& play, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        play.step();
        out.push_back(play.world()->horizontalSpeed);
    }
    return out;
}

TEST(CharacterMovementTest, RunningGainsFifteenHundredPerSecondUpToSevenHundred) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    play.press(kRight);
    const std::vector<int> run = speeds(play, 30);
    // 1500 × 1/60 = 25 a frame: 700 on the 28th frame, 0.47 s.
    for (int i = 0; i < 28; ++i) EXPECT_EQ(run[i], 25 * (i + 1)) << "frame " << i + 1;
    EXPECT_EQ(run[28], 700);
    EXPECT_EQ(run[29], 700);
    EXPECT_GT(play.body().position().x, 162) << "and it moves";
    EXPECT_EQ(play.body().state, PhysicObject::kRunning);
}

TEST(CharacterMovementTest, ReleasingClampsToFourHundredThenFrictionStopsIt) {
    {
        // On the ground: clamped to 400 and slowed by 3000 × 1/60 = 50 in the same frame, so 0 after
        // 8 frames (0.13 s).
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        play.press(kRight);
        play.step(30);
        play.release(kRight);
        // 3000 × the single-precision sixtieth is 50.000004, so 100 goes to 49.999996, stored as 49.
        EXPECT_EQ(speeds(play, 9), (std::vector<int>{350, 300, 250, 200, 150, 100, 49, 0, 0}));
    }
    {
        // Jumping as it lets go: two frames still count as on the ground (the box leaves the floor only
        // when it is refreshed after the first frame of the rise), then the air's 600 × 1/60 = 10.
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        play.press(kRight);
        play.step(30);
        play.release(kRight);
        play.press(kUp);
        const std::vector<int> air = speeds(play, 12);
        EXPECT_EQ(air, (std::vector<int>{350, 300, 290, 280, 270, 260, 250, 240, 230, 220, 210, 200}));
        EXPECT_FALSE(play.body().onGround);
    }
    {
        // Pressing the other way first drops the speed to 0.
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        play.press(kRight);
        play.step(30);
        play.press(kLeft);
        EXPECT_EQ(speeds(play, 2), (std::vector<int>{-25, -50}));
        EXPECT_FALSE(play.world()->rightHeld) << "left cleared right";
    }
    {
        // Let go against a wall: no friction, the speed is gone at once.
        GameScenario game;
        CharacterPlay play(game, "fixture_nook.vornlevel");
        ASSERT_TRUE(play);
        play.press(kRight);
        ASSERT_LT(play.stepUntil([&] { return play.world()->wasAgainstRightWall; }, 30), 30);
        ASSERT_GT(play.world()->horizontalSpeed, 100);
        play.release(kRight);
        EXPECT_EQ(speeds(play, 1), std::vector<int>{0});
    }
}

// The height of a jump from flat ground, as the simulation takes it independently of the game: steps
// of 1/120 s; each step moves by (-700 + jump power + fall speed) / 120 with the jump power before its
// decay; the fall speed grows by 1500 a second except while the jump is held with power left, and is
// reset to 0 by every step that does not go down; the jump power wears off 2000 a second while held,
// 2800 once let go. Held throughout, the fall speed stays 0 and the rise ends when the power has worn
// down to 700: 54 steps of (900 - 2000k/120)/120, k = 0..53, which is 24750/120 = 206.25 points.
// Held for one frame (the frame's two steps), the power then wears off at 2800 and each rising step
// also loses the 12.5 of fall speed it builds before being reset: about 148.73 points.
float modelJumpHeight(int heldSteps) {
    const float step = 1.0f / 120;
    float power = 1600, fall = 0, y = 0, peak = 0;
    for (int k = 0; k < 1000; ++k) {
        const bool held = k < heldSteps;
        const float powerThisStep = power;
        if (!(held && fall == 0 && power > 0)) fall -= 1500 * step;
        const float dy = -700 * step + powerThisStep * step + fall * step;
        if (power > 0) power = std::max(0.0f, power - (held ? 2000 : 2800) * step);
        y += dy;
        if (dy >= 0) fall = 0;
        peak = std::max(peak, y);
    }
    return peak;
}

TEST(CharacterMovementTest, JumpHeightsHeldThroughoutAndForOneFrame) {
    EXPECT_NEAR(modelJumpHeight(1 << 30), 206.25f, 0.01f);
    const struct {
        const char* name;
        int heldFrames;
        float expected;
    } cases[] = {
        {"held throughout", 120, modelJumpHeight(1 << 30)},
        {"held one frame", 1, modelJumpHeight(2)},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        vorn::Audio::get().clearHistory();
        play.press(kW);
        float peak = 0;
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == c.heldFrames) play.release(kW);
            play.step();
            peak = std::max(peak, play.body().position().y - kStandingY);
        }
        EXPECT_NEAR(peak, c.expected, 1.0f) << c.name;
        EXPECT_TRUE(played(kJumpSound)) << c.name;
    }
}

// A fall of 8 frames in the walls fixture: in the open shaft, against its right-hand wall, and in the
// slot narrower than the character, where it touches both walls at once (below the slot's top at 288, so
// that the walls' tops are not met as a ceiling).
struct Fall {
    float distance = 0;
    bool touchedLeft = false, touchedRight = false, couldWallJump = false;
};

Fall fallFrom(vorn::Vec2 start) {
    GameScenario game;
    CharacterPlay play(game, kWalls);
    EXPECT_TRUE(play);
    Fall fall;
    if (!play) return fall;
    play.placeAt(start);
    for (int i = 0; i < 8; ++i) {
        play.step();
        fall.touchedLeft |= play.body().againstLeftWall;
        fall.touchedRight |= play.body().againstRightWall;
        fall.couldWallJump |= play.world()->canWallJump;
    }
    fall.distance = start.y - play.body().position().y;
    return fall;
}

TEST(CharacterMovementTest, WallsSlowAFallToSixtyFivePerCentAndBothAtOnceCountAsNeither) {
    const Fall open = fallFrom({468, 300});
    const Fall wall = fallFrom({502, 300});  // the box's right edge on the wall at x 540
    const Fall slot = fallFrom({972, 238});  // box 934..1010 between walls at 936 and 1008
    ASSERT_GT(open.distance, 50);
    EXPECT_FALSE(open.touchedLeft || open.touchedRight);

    EXPECT_TRUE(wall.touchedRight);
    EXPECT_TRUE(wall.couldWallJump) << "meeting a wall allows a wall jump";
    EXPECT_NEAR(wall.distance / open.distance, 0.65f, 0.001f);

    const Fall slotOpen = fallFrom({1300, 238});
    EXPECT_FALSE(slot.touchedLeft || slot.touchedRight);
    EXPECT_FALSE(slot.couldWallJump);
    EXPECT_FLOAT_EQ(slot.distance, slotOpen.distance) << "no wall slide between two walls";
}

TEST(CharacterMovementTest, HoldingJumpAgainstAWallClimbsItByWallJumps) {
    GameScenario game;
    CharacterPlay play(game, kWalls);
    ASSERT_TRUE(play);
    play.press(kRight);
    play.press(kUp);
    float peak = 0;
    int wallJumps = 0;
    float previousPower = 0;
    for (int i = 0; i < 150; ++i) {
        play.step();
        GameLayer& world = *play.world();
        peak = std::max(peak, play.body().position().y);
        // A renewed jump in the air, against the wall.
        if (world.jumpPower == 1600 && previousPower < 1600 && play.body().againstRightWall) ++wallJumps;
        previousPower = world.jumpPower;
    }
    EXPECT_GE(wallJumps, 1);
    EXPECT_GT(peak - kStandingY, 206.25f + 100) << "higher than any jump from the ground";
}

TEST(CharacterMovementTest, PushingOffAWallWhileRisingRenewsTheJump) {
    for (bool pushOff : {false, true}) {
        GameScenario game;
        CharacterPlay play(game, kWalls);
        ASSERT_TRUE(play);
        play.placeAt({502, kStandingY});
        play.press(kRight);
        play.press(kUp);
        // Rising along the wall until the jump has worn below 1200.
        const int frames = play.stepUntil(
            [&] { return play.world()->jumpPower < 1200 && play.body().againstRightWall; }, 60);
        ASSERT_LT(frames, 60);
        ASSERT_GT(play.world()->velocity.y, 0);
        if (pushOff) {
            play.release(kRight);
            play.press(kLeft);
        }
        play.step();
        if (pushOff)
            EXPECT_EQ(play.world()->jumpPower, 1600) << "a fresh jump away from the wall";
        else
            EXPECT_LT(play.world()->jumpPower, 1200) << "the jump wears on";
    }
}

TEST(CharacterMovementTest, ACeilingCutsTheJumpToSevenHundredAndBlocksWallJumpsForFourTenths) {
    GameScenario game;
    CharacterPlay play(game, "fixture_ceiling.vornlevel");
    ASSERT_TRUE(play);
    GameHud* hud = game.scene()->hud;
    play.press(kUp);
    const int frames = play.stepUntil([&] { return play.body().againstCeiling; }, 30);
    ASSERT_LT(frames, 30) << "the slab's underside is 48 points over the character's head";
    EXPECT_LE(play.world()->jumpPower, 700);
    EXPECT_TRUE(hud->jumpBlocked);
    play.step();
    EXPECT_LE(play.body().position().y + 48, 216.0f) << "snapped under the ceiling";
    // Lifted 0.4 s (24 frame times) after the frame that hit the ceiling.
    play.step(21);
    EXPECT_TRUE(hud->jumpBlocked);
    play.step();
    EXPECT_FALSE(hud->jumpBlocked);
}

TEST(CharacterMovementTest, WaterSlowsMotionAndJumpsAndHoldsTheFall) {
    GameScenario game;
    CharacterPlay play(game, "fixture_water.vornlevel");
    ASSERT_TRUE(play);
    play.press(kRight);
    ASSERT_LT(play.stepUntil([&] { return play.body().inWater; }, 120), 120);
    play.step(30);
    GameLayer& world = *play.world();
    EXPECT_EQ(world.horizontalSpeed, 700);
    EXPECT_FLOAT_EQ(world.velocity.x, 700 * (1.0f / 120) * 0.22f);
    EXPECT_EQ(world.fallSpeed, 0);

    vorn::Audio::get().clearHistory();
    play.press(kUp);
    play.step(3);
    // Every frame in water renews the jump at 1600; the second step rises by (-700 × 0.22 + 1583.33 / 4)
    // / 120 with the power after one step's decay.
    EXPECT_TRUE(play.body().inWater);
    EXPECT_NEAR(world.velocity.y, (-700 * 0.22f + (1600 - 2000 / 120.0f) / 4) / 120, 1e-4f);
    EXPECT_EQ(world.fallSpeed, 0);
    EXPECT_FALSE(played(kJumpSound)) << "no jump sound in water";
}

TEST(CharacterMovementTest, LavaKillsWithTwoThousandDamageAndTheLevelRestarts) {
    GameScenario game;
    CharacterPlay play(game, "fixture_lava.vornlevel");
    ASSERT_TRUE(play);
    GameScene* scene = game.scene();
    vorn::Audio::get().clearHistory();
    play.press(kRight);
    ASSERT_LT(play.stepUntil([&] { return play.world()->damage > 254; }, 240), 240);
    EXPECT_GE(play.world()->damage, 2000);
    EXPECT_EQ(play.world()->deathKind, 0);
    EXPECT_TRUE(played(kLavaSound));
    play.step();
    EXPECT_TRUE(scene->levelOver) << "the death comes the frame after";
    EXPECT_TRUE(played(kDeathSound));
    EXPECT_FALSE(play.body().isVisible());
    EXPECT_EQ(play.world()->bloodStainIndex, 1) << "a stain is kept";
    const int frames = play.stepUntil([&] { return !scene->levelOver; }, 120);
    EXPECT_NEAR(frames, 90, 1) << "1.5 s later";
    EXPECT_EQ(play.world()->damage, 0);
    EXPECT_TRUE(play.body().isVisible());
    EXPECT_EQ(play.body().position(), play.world()->startPosition);
}

TEST(CharacterMovementTest, FallingOutOfTheWorldRestartsWithoutDeathOrBlood) {
    GameScenario game;
    CharacterPlay play(game, "fixture_pit.vornlevel");
    ASSERT_TRUE(play);
    const vorn::Vec2 start = play.world()->startPosition;
    vorn::Audio::get().clearHistory();
    play.press(kLeft);
    bool wentOff = false, restarted = false;
    for (int i = 0; i < 240 && !restarted; ++i) {
        play.step();
        wentOff |= play.body().position().x < -38 && play.body().position().y < 0;
        restarted = wentOff && play.body().position() == start;
        EXPECT_FALSE(game.scene()->levelOver);
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(play.world()->damage, 0);
    EXPECT_EQ(play.world()->bloodStainIndex, 0);
    EXPECT_FALSE(played(kDeathSound));
}

TEST(CharacterMovementTest, DamageRecoversOnceFourStepSecondsHavePassedAndKillsAboveTwoFiftyFour) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.damagePlayer(200);
    EXPECT_EQ(world.timeSinceDamage, 0);
    // The recovery clock advances one simulation step (1/120 s) a frame: 4 on it takes 480 frames.
    const int frames = play.stepUntil([&] { return world.damage < 200; }, 600);
    EXPECT_NEAR(frames, 480, 1);
    EXPECT_EQ(world.damage, 199);
    // truncate(damage - 50/120) takes off a whole point every frame.
    play.step(10);
    EXPECT_EQ(world.damage, 189);
    world.powers[1] = true;
    world.damagePlayer(100);
    EXPECT_EQ(world.damage, 189) << "invulnerable";
    world.powers[1] = false;
    world.damagePlayer(66);
    EXPECT_EQ(world.damage, 255);
    EXPECT_FALSE(game.scene()->levelOver);
    play.step();
    EXPECT_TRUE(game.scene()->levelOver);
}

TEST(CharacterMovementTest, TheCeilingBlockKeepsOffWallJumpsButNotAJumpFromTheGround) {
    GameScenario game;
    CharacterPlay play(game, "fixture_nook.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    GameHud& hud = *game.scene()->hud;
    // Into the corner of the wall and the slab, then jump held throughout: up to the slab 48 points
    // over the head, down the wall, and up again.
    play.press(kRight);
    ASSERT_LT(play.stepUntil([&] { return play.body().againstRightWall; }, 30), 30);
    play.press(kUp);
    int blockedSliding = 0, blockedWallJumps = 0;
    bool groundJumpWhileBlocked = false, wallJumpOnceLifted = false;
    for (int frame = 0; frame < 120 && !wallJumpOnceLifted; ++frame) {
        play.step();
        const PhysicObject& body = play.body();
        const bool renewed = world.jumpPower == 1600;
        if (body.onGround) {
            groundJumpWhileBlocked |= renewed && hud.jumpBlocked;
        } else if (body.againstRightWall) {
            // Sliding down the wall with the jump held asks for a wall jump every frame.
            if (hud.jumpBlocked && world.velocity.y <= 0) ++blockedSliding;
            if (hud.jumpBlocked && renewed) ++blockedWallJumps;
            wallJumpOnceLifted |= !hud.jumpBlocked && renewed;
        }
    }
    EXPECT_GT(blockedSliding, 10);
    EXPECT_EQ(blockedWallJumps, 0);
    EXPECT_TRUE(groundJumpWhileBlocked) << "landing within the 0.4 s jumps again at once";
    EXPECT_TRUE(wallJumpOnceLifted);
}

TEST(CharacterMovementTest, TheExitIsTakenWhereTheCharactersLineMeetsTheDoorsLine) {
    const struct {
        const char* name;
        float dx, dy;  // the middle against the door's line, x from where the box's right edge meets it
        bool exits;
    } cases[] = {
        {"one point short", -1, 0, false},
        {"the box's edge on the line", 0, 0, true},
        {"the middle over the door's top", 0, 1000, false},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        const float doorX = world.endDoorLeft;
        ASSERT_GT(world.endDoorTop, kStandingY);
        ASSERT_LT(world.endDoorBottom, kStandingY);
        play.placeAt({doorX - 38 + c.dx, kStandingY + c.dy});
        play.step(2);
        EXPECT_EQ(world.levelFinished, c.exits) << c.name;
        EXPECT_EQ(game.scene()->resultsLayer != nullptr, c.exits) << c.name << ": the results are up";
    }
}

TEST(CharacterMovementTest, TheTimeScaleScalesMovementButNotTheLevelClock) {
    for (float timeScale : {1.0f, 1.5f, 0.65f}) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        vorn::Director::get().scheduler().setTimeScale(timeScale);
        world.horizontalSpeed = 600;
        world.levelTime = 0;
        const float x = play.body().position().x;
        play.step();
        const float step = (1.0f / 120) * timeScale;
        EXPECT_FLOAT_EQ(world.velocity.x, 600 * step) << timeScale;
        EXPECT_FLOAT_EQ(play.body().position().x - x, 2 * 600 * step) << timeScale;
        play.step(59);
        EXPECT_NEAR(world.levelTime, 1.0f, 1e-4f) << timeScale << ": 1/60 a frame whatever the scale";
    }
}

TEST(CharacterMovementTest, AJumpWearsOffFasterWhenLetGoOrFromATrampoline) {
    const struct {
        const char* name;
        bool held, trampoline;
        float decayPerSecond;
    } cases[] = {
        {"held", true, false, 2000},
        {"let go", false, false, 2800},
        {"held on a trampoline bounce", true, true, 2800},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.jumpPower = 1600;
        world.jumpHeld = c.held;
        world.trampolineBounce = c.trampoline;
        play.step();
        const float step = 1.0f / 120;
        float expected = 1600;
        for (int i = 0; i < 2; ++i) expected -= c.decayPerSecond * step;
        EXPECT_FLOAT_EQ(world.jumpPower, expected) << c.name;
    }
}

TEST(CharacterMovementTest, StandingStillStaysDownWithoutLandingAgain) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    vorn::Audio::get().clearHistory();
    const vorn::Vec2 start = play.body().position();
    for (int i = 0; i < 60; ++i) {
        play.step();
        ASSERT_TRUE(play.body().onGround) << "frame " << i;
        ASSERT_EQ(play.world()->velocity.y, 0) << "frame " << i;
        ASSERT_EQ(play.world()->fallSpeed, 0) << "frame " << i;
    }
    EXPECT_EQ(play.body().position(), start);
    EXPECT_FALSE(played("land_")) << "no landing sound while standing";
}

TEST(CharacterMovementTest, AStepsCornerWithinAPointOfTheBoxsEdgeIsNoFloor) {
    // The step's face is at x 288 and its top at y 108, 36 points over the ground line.
    const struct {
        const char* name;
        float edgeIntoStep;
        vorn::Vec2 after;
    } cases[] = {
        {"half a point in: pushed off the face, on the ground", 0.5f, {250, kStandingY}},
        {"well in: lifted onto the step", 4.5f, {254.5f, kStandingY + 36}},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, "fixture_step.vornlevel");
        ASSERT_TRUE(play);
        play.placeAt({288 - 38 + c.edgeIntoStep, kStandingY});
        play.step(3);
        EXPECT_EQ(play.body().position(), c.after) << c.name;
        EXPECT_TRUE(play.body().onGround) << c.name;
    }
}

TEST(CharacterMovementTest, AFloorAndACeilingAtOnceCountAsNeither) {
    GameScenario game;
    CharacterPlay play(game, "fixture_squeeze.vornlevel");
    ASSERT_TRUE(play);
    // Under the slab, the ground line and the slab's underside both cross the box.
    play.placeAt({486, kStandingY});
    play.step();
    EXPECT_FALSE(play.body().onGround);
    EXPECT_FALSE(play.body().againstCeiling);
    EXPECT_LT(play.world()->velocity.y, 0) << "nothing holds it up";
}

// Beside a wall, a floor or ceiling that only catches the box's edge does not hold the character: the
// probes 18 (floors) or 15 (ceilings) points each side of the middle must meet terrain, or the wall
// alone pushes the character out of the overlap.
TEST(CharacterMovementTest, BesideAWallOnlyTerrainUnderOrOverAProbeHoldsTheCharacter) {
    const struct {
        const char* name;
        const char* fixture;
        vorn::Vec2 place;
        bool floor;  // the corner is a floor under the box (else a ceiling over it)
        bool held;
        vorn::Vec2 after;  // after one step; only x when not held
    } cases[] = {
        // The walls fixture's left column tops out at y 432 with its face at x 396.
        {"4 points onto a column's top", kWalls, {430, 470}, true, false, {434, 0}},
        {"24 points onto a column's top", kWalls, {410, 470}, true, true, {410, 480}},
        // The nook's slab starts at x 216 with its underside at y 216.
        {"4 points under a slab's end", "fixture_nook.vornlevel", {182, 190}, false, false, {178, 0}},
        {"30 points under a slab's end", "fixture_nook.vornlevel", {208, 190}, false, true, {208, 168}},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, c.fixture);
        ASSERT_TRUE(play);
        play.placeAt(c.place);
        play.step();
        const PhysicObject& body = play.body();
        EXPECT_TRUE(body.againstLeftWall || body.againstRightWall) << c.name;
        EXPECT_EQ(c.floor ? body.onGround : body.againstCeiling, c.held) << c.name;
        EXPECT_EQ(body.position().x, c.after.x) << c.name;
        if (c.held) {
            EXPECT_EQ(body.position().y, c.after.y) << c.name << ": snapped to the line";
        }
    }
}

// On the ground only the floor is snapped to: a box standing into a wall stays where it is, while the
// same overlap in the air is pushed out.
TEST(CharacterMovementTest, OnlyTheFirstContactWithALimitIsSnappedTo) {
    const struct {
        const char* name;
        vorn::Vec2 place;
        vorn::Vec2 after;
    } cases[] = {
        {"standing 10 points into the column", {424, kStandingY}, {424, kStandingY}},
        {"falling 10 points into the column", {424, 300}, {434, 0}},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kWalls);
        ASSERT_TRUE(play);
        play.placeAt(c.place);
        play.step();
        EXPECT_TRUE(play.body().againstLeftWall) << c.name;
        EXPECT_EQ(play.body().position().x, c.after.x) << c.name;
        if (c.after.y != 0) {
            EXPECT_EQ(play.body().position().y, c.after.y) << c.name;
        }
    }
}

TEST(CharacterMovementTest, LandingEndsAJumpAndATrampolineBounceWithOneLandingSound) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // A point over the ground, still rising on a weak bounce that gravity outweighs.
    play.placeAt({play.body().position().x, kStandingY + 1});
    world.jumpPower = 600;
    world.trampolineBounce = true;
    vorn::Audio::get().clearHistory();
    play.step();
    ASSERT_FALSE(play.body().onGround) << "the box is clear of the ground line";
    ASSERT_LT(play.stepUntil([&] { return play.body().onGround; }, 10), 10);
    EXPECT_EQ(world.jumpPower, 0) << "what was left of the jump is gone on landing";
    EXPECT_FALSE(world.trampolineBounce);
    play.step(30);
    const auto& history = vorn::Audio::get().history();
    EXPECT_EQ(std::count_if(history.begin(), history.end(),
                            [](const vorn::Audio::Played& p) { return p.name.rfind("land_", 0) == 0; }),
              1);
}

TEST(CharacterMovementTest, WithInvulnerabilityLavaHurtsNotButStillSounds) {
    GameScenario game;
    CharacterPlay play(game, "fixture_lava.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[1] = true;
    world.deathKind = 1;
    play.press(kRight);
    ASSERT_LT(play.stepUntil([&] { return played(kLavaSound); }, 240), 240) << "it reaches the lava";
    EXPECT_EQ(world.damage, 0);
    EXPECT_EQ(world.deathKind, 0);
    vorn::Audio::get().clearHistory();
    play.release(kRight);
    play.step(60);
    EXPECT_FALSE(game.scene()->levelOver);
    EXPECT_EQ(world.damage, 0);
    EXPECT_TRUE(played(kLavaSound)) << "every step inside the lava";
    EXPECT_FALSE(played(kDeathSound));
}

// A shot that kills leaves a mark under the feet on the ground, until the level restarts; in the air
// the body bursts instead, and the burst is gone once it has played.
TEST(CharacterMovementTest, AShotDeathMarksTheGroundUntilTheRestartOrBurstsTheBodyInTheAir) {
    for (bool airborne : {false, true}) {
        SCOPED_TRACE(airborne ? "in the air" : "on the ground");
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        if (airborne) play.placeAt({play.body().position().x, 400});
        play.step();
        ASSERT_EQ(play.body().onGround, !airborne);
        // The effect sprites sit beside the character, at its z-order 255.
        auto effects = [&] {
            std::vector<vorn::RefPtr<vorn::Node>> found;
            for (const auto& child : world.objectBatch->children())
                if (child.get() != world.character && child->zOrder() == 255) found.push_back(child);
            return found;
        };
        const size_t before = effects().size();
        world.deathKind = PhysicObject::kDeathShot;
        world.damagePlayer(300);
        play.step();
        ASSERT_TRUE(game.scene()->levelOver);
        const auto after = effects();
        ASSERT_EQ(after.size(), before + 1) << "one effect sprite";
        const vorn::RefPtr<vorn::Node> effect = after.back();
        EXPECT_EQ(world.deathMark == effect.get(), !airborne);
        EXPECT_EQ(world.deathMark != nullptr, !airborne);
        play.step(60);
        // The mark stays through the wait and goes with the restart; a burst goes once it has played.
        EXPECT_EQ(effect->parent() != nullptr, !airborne) << "during the wait";
        play.stepUntil([&] { return !game.scene()->levelOver; }, 60);
        ASSERT_FALSE(game.scene()->levelOver);
        EXPECT_EQ(world.deathMark, nullptr);
        EXPECT_EQ(effect->parent(), nullptr);
    }
}

}  // namespace
