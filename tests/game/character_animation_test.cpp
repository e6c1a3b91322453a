// The character's animation state as the player sees it (running, jumps, falling, landing, wall slide and
// wall jump) and the camera that follows it: its lead, its clamp, the parallax and the arenas' views.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

namespace {

using vorn::keys::kLeft;
using vorn::keys::kRight;
using vorn::keys::kUp;
using S = PhysicObject::State;

const char* const kFlat = "fixture_flat.vornlevel";
const char* const kWalls = "fixture_walls.vornlevel";

// The states the character passes through over `frames` frames, each once per stretch.
std::vector<int> states(CharacterPlay& play, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        play.step();
        if (out.empty() || out.back() != play.body().state) out.push_back(play.body().state);
    }
    return out;
}

bool shows(PhysicObject& body, const char* frame) {
    return body.isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName(frame));
}

TEST(CharacterAnimationTest, StatesOfRunningJumpingFallingAndLanding) {
    const struct {
        const char* name;
        std::vector<int> keys;
        std::vector<int> expected;
    } cases[] = {
        // Idle until it rises, straight up, down, the landing pose for 1/6 s, then idle again.
        {"jump from rest", {kUp}, {S::kIdle, S::kJumpingStraight, S::kFalling, S::kLanding, S::kIdle}},
        // With speed and jump held, sideways at once; down, and running again on touching down.
        {"running jump", {kRight, kUp}, {S::kIdle, S::kJumpingSideways, S::kFalling, S::kRunning}},
        {"running", {kRight}, {S::kIdle, S::kRunning}},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        for (int key : c.keys) play.press(key);
        // One frame of jump: a short hop, so that the landing comes within the frames looked at.
        std::vector<int> seen = states(play, 1);
        play.release(kUp);
        for (int state : states(play, 80))
            if (seen.back() != state) seen.push_back(state);
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

// Running off a ledge falls without any jump; across the pit the far wall catches the fall as a wall
// slide, and touching down against it, still pushing right, runs again.
TEST(CharacterAnimationTest, RunningOffALedgeFallsAndTheFarWallTurnsItIntoASlide) {
    GameScenario game;
    CharacterPlay play(game, "fixture_pit.vornlevel");
    ASSERT_TRUE(play);
    play.press(kRight);
    std::vector<int> seen;
    bool slidFacingTheWall = false;
    for (int i = 0; i < 150; ++i) {
        play.step();
        const int state = play.body().state;
        if (seen.empty() || seen.back() != state) seen.push_back(state);
        if (state == S::kAgainstWall)
            slidFacingTheWall |=
                shows(play.body(), "korvath_againstWall.png") && play.body().scaleX() == 1.0f;
    }
    EXPECT_EQ(seen, (std::vector<int>{S::kIdle, S::kRunning, S::kFalling, S::kAgainstWall, S::kRunning}));
    EXPECT_TRUE(slidFacingTheWall);
    EXPECT_TRUE(play.body().onGround);
}

TEST(CharacterAnimationTest, TheLandingPoseShowsItsFrameAndHoldingJumpCutsItShort) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    play.press(kUp);
    play.step();
    play.release(kUp);
    ASSERT_LT(play.stepUntil([&] { return play.body().state == S::kLanding; }, 120), 120);
    play.step();  // the animation shows its frame from its first step
    EXPECT_TRUE(shows(play.body(), "korvath_bent_knee.png"));
    // Jump pressed at once: the jump starts, and as soon as jump counts as held the landing gives way.
    play.press(kUp);
    play.step();
    EXPECT_EQ(play.body().state, S::kLanding);
    play.step();
    EXPECT_EQ(play.body().state, S::kIdle);
    play.step();
    EXPECT_EQ(play.body().state, S::kJumpingStraight);
}

TEST(CharacterAnimationTest, WallSlideAndWallJumpFaceFromTheWall) {
    {
        GameScenario game;
        CharacterPlay play(game, kWalls);
        ASSERT_TRUE(play);
        play.placeAt({502, 300});  // against the shaft's right-hand wall, in the air
        play.step(3);
        EXPECT_EQ(play.body().state, S::kAgainstWall);
        EXPECT_TRUE(shows(play.body(), "korvath_againstWall.png"));
        EXPECT_EQ(play.body().scaleX(), 1.0f);
    }
    {
        GameScenario game;
        CharacterPlay play(game, kWalls);
        ASSERT_TRUE(play);
        play.placeAt({434, 300});  // against the left-hand wall (x 396)
        play.step(3);
        EXPECT_EQ(play.body().state, S::kAgainstWall);
        EXPECT_EQ(play.body().scaleX(), -1.0f);
    }
    {
        // Jumping at the wall gives the wall-jump animation, facing from the wall; pushing off it turns
        // the wall jump into state 8 with the sideways jump.
        GameScenario game;
        CharacterPlay play(game, kWalls);
        ASSERT_TRUE(play);
        play.press(kRight);
        play.press(kUp);
        ASSERT_LT(play.stepUntil([&] { return play.body().state == S::kWallJump; }, 60), 60);
        EXPECT_EQ(play.body().scaleX(), 1.0f);
        play.step();
        EXPECT_TRUE(shows(play.body(), "korvath_jump_leg_3.png"));
        play.release(kRight);
        play.press(kLeft);
        const std::vector<int> seen = states(play, 10);
        EXPECT_EQ(seen.front(), S::kWallJump);
        EXPECT_NE(std::find(seen.begin(), seen.end(), S::kThrowing), seen.end());
        EXPECT_TRUE(shows(play.body(), "korvath_jump_leg_2.png"));
    }
}

// The poses of the last rules replace whatever the rules before chose, each the one before it: the
// jetpack's flame (one of two frames, drawn anew every frame), the throw, the web.
TEST(CharacterAnimationTest, JetpackThrowAndWebPosesOverrideInThatOrder) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[5] = true;
    play.press(kUp);
    play.step(3);
    int first = 0, second = 0;
    for (int i = 0; i < 20; ++i) {
        play.step();
        ASSERT_FALSE(play.body().onGround);
        first += shows(play.body(), "korvath_jump_jetpack.png");
        second += shows(play.body(), "korvath_jump_jetpack_2.png");
    }
    EXPECT_EQ(first + second, 20);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);

    world.forceThrow = true;
    play.step();
    EXPECT_EQ(play.body().state, S::kThrowing);
    EXPECT_TRUE(shows(play.body(), "Korv_ThrowingStar_001.png"));
    world.inWeb = true;
    play.step();
    EXPECT_EQ(play.body().state, S::kThrowing);
    EXPECT_TRUE(shows(play.body(), "korvath_in_web.png"));
}

// A window of 1600 x 960 scales the design area by 1.5 and centres it 80 points in from the left.
constexpr float kScaledWidth = 1600, kScaledHeight = 960, kScale = 1.5f;

TEST(CharacterAnimationTest, TheCameraLeadsTheCharacterWithinItsLimits) {
    GameScenario game;
    vorn::Director::get().setWindowSize(vorn::Size(kScaledWidth, kScaledHeight));
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const float s = world.scale();
    ASSERT_EQ(s, kScale);
    // One frame, checking where the camera put the world: from the character's box as the frame began
    // (the box is refreshed after the frame), the character `cameraOffsetX` across and 320 up, never
    // past the level's left and bottom edges; the backgrounds at their parallax factors.
    auto stepAndCheck = [&](const char* when) {
        const vorn::Vec2 m = play.body().getMiddlePosition();
        play.step();
        EXPECT_GE(world.cameraOffsetX, 275) << when;
        EXPECT_LE(world.cameraOffsetX, 800) << when;
        const vorn::Vec2 expected(std::min(world.cameraOffsetX - m.x, 0.0f), std::min(320 - m.y, 120.0f));
        EXPECT_EQ(world.position(), expected * s) << when;
        const vorn::Vec2 p = world.position();
        EXPECT_EQ(world.villageLayer->position(), vorn::Vec2(-p.x / s * 0.17f, -p.y / s * 0.12f)) << when;
        EXPECT_EQ(world.farBackground->position(), vorn::Vec2(-p.x / s * 0.3f, -p.y / s * 0.25f)) << when;
        EXPECT_EQ(world.cloudLayer->position(), vorn::Vec2(-p.x / s * 0.5f, -p.y / s * 0.5f)) << when;
    };
    play.press(kRight);
    play.step(90);
    stepAndCheck("running right");
    EXPECT_EQ(world.cameraOffsetX, 275) << "running right keeps the view ahead to the right";
    EXPECT_LT(world.position().x, 0) << "the view has moved on from the level's left edge";

    play.release(kRight);
    play.press(kLeft);
    play.step(28);  // -700 by now
    ASSERT_EQ(world.horizontalSpeed, -700);
    // 700 leads by truncate(700 × 1.85) = 1295 a second: truncate(offset + 1295 / 120) adds 10 a frame.
    const int before = world.cameraOffsetX;
    stepAndCheck("running left");
    EXPECT_EQ(world.cameraOffsetX, before + 10);
    play.step(60);
    stepAndCheck("running left for long");
    EXPECT_EQ(world.cameraOffsetX, 800) << "clamped";
    play.release(kLeft);
    play.step(30);
    stepAndCheck("standing");
    EXPECT_EQ(world.cameraOffsetX, 800) << "standing still keeps it";
}

TEST(CharacterAnimationTest, TheArenasKeepTheirOwnViews) {
    {
        GameScenario game;
        CharacterPlay play(game, kFlat, 3, 30);
        ASSERT_TRUE(play);
        play.press(kLeft);
        play.step(60);
        EXPECT_EQ(play.world()->cameraOffsetX, 150)
            << "world 3 level 30 shows the character 150 from the left";
    }
    {
        GameScenario game;
        vorn::Director::get().setWindowSize(vorn::Size(kScaledWidth, kScaledHeight));
        CharacterPlay play(game, kFlat, 1, 30);
        ASSERT_TRUE(play);
        play.press(kRight);
        play.step(120);
        GameLayer& world = *play.world();
        const float s = world.scale();
        ASSERT_EQ(s, kScale);
        ASSERT_EQ(Utilities::getLayerPositionForInnerLayer().x, 80);
        EXPECT_FLOAT_EQ(world.position().x, s * -925 + 80 / s);
        EXPECT_EQ(world.farBackground->position().x, 0);
    }
}

// World 2 level 30: the view stops at the den's edge while the boss's sprite is hidden; once it shows,
// the view set by the offset is moved toward the character's usual place by 300 points a second at
// most, never past it. The backgrounds keep the parallax of the usual view, the far one at x 0.
TEST(CharacterAnimationTest, TheSecondWorldsLastArenaHoldsTheViewUntilTheBossShows) {
    GameScenario game;
    vorn::Director::get().setWindowSize(vorn::Size(kScaledWidth, kScaledHeight));
    CharacterPlay play(game, kFlat, 2, 30);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const float s = world.scale();
    ASSERT_EQ(s, kScale);
    auto bossSprite = vorn::Sprite::create();
    bossSprite->setVisible(false);
    world.bossExtraSprite = bossSprite.get();

    // Where the usual camera puts the world this frame, and the middle it went by.
    vorn::Vec2 m;
    auto stepFrom = [&](vorn::Vec2 at) {
        play.placeAt(at);
        m = play.body().getMiddlePosition();
        play.step();
        return vorn::Vec2(std::min(world.cameraOffsetX - m.x, 0.0f), std::min(320 - m.y, 120.0f)) * s;
    };

    vorn::Vec2 usual = stepFrom({600, 120});
    EXPECT_EQ(world.position(), usual) << "short of x 1100 the view is the usual one";
    EXPECT_EQ(world.farBackground->position(), vorn::Vec2(0, -usual.y / s * 0.25f));

    usual = stepFrom({1200, 120});
    EXPECT_EQ(world.position(), vorn::Vec2(-825, std::min(320 - m.y, 120.0f)) * s) << "held at the den";
    EXPECT_EQ(world.villageLayer->position(), vorn::Vec2(-usual.x / s * 0.17f, -usual.y / s * 0.12f));
    EXPECT_EQ(world.farBackground->position().x, 0);

    bossSprite->setVisible(true);
    world.cameraOffsetX = 400;
    usual = stepFrom({1200, 120});
    const float pan = 300.0f / 120;
    EXPECT_EQ(world.position(), vorn::Vec2(usual.x - pan, usual.y)) << "moved by one step's worth";
    world.cameraOffsetX = 276;
    stepFrom({1200, 120});
    EXPECT_EQ(world.position().x, (275 - m.x) * s) << "stopped at the character's usual place";
}

}  // namespace
