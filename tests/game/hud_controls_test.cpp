// The HUD's controls on the real game: their size and place on screens of several shapes, the arrow
// zone's touches (seen before the world layer's), the keys, and the jump button held as a jump.

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"

namespace {

const char* const kFlat = "fixture_flat.vornlevel";

vorn::TouchDispatcher& touches() {
    return vorn::Director::get().touchDispatcher();
}

TEST(HudControlsTest, ControlsSitAtTheScreensCornersAndScaleWithButtonSizeAndAspect) {
    const struct {
        float width, height;
        int buttonSize;
        float k;       // the control scale
        float ox, oy;  // the design area's offset on that screen (scale 1 or 1.0667)
    } cases[] = {
        {1136, 640, 1, 1.2f * 0.6f, 88, 0},   {960, 640, 3, 1.2f, 0, 0},
        {1024, 768, 5, 1.45f, 0, 42.666668f}, {1024, 768, 2, 0.85f, 0, 42.666668f},
        {1024, 768, 4, 1.18f, 0, 42.666668f},
    };
    // Each screen as the level starts on it, and reached by resizing the window of a level under way.
    for (const auto& c : cases)
        for (bool resized : {false, true}) {
            GameScenario game;
            const vorn::Size screen(c.width, c.height);
            vorn::Director::get().setWindowSize(resized ? vorn::Size(800, 800) : screen);
            game.store().setInt(SavedKeys::buttonSize, c.buttonSize);
            ASSERT_TRUE(game.startLevel(GameScenario::fixture(kFlat)));
            if (resized) {
                vorn::Director::get().setWindowSize(screen);
                EXPECT_FLOAT_EQ(game.world()->scale(), game.scene()->hud->scale()) << "both layers refitted";
                EXPECT_EQ(game.scene()->contentSize(), screen);
            }
            GameHud* hud = game.scene()->hud;
            const float s = hud->scale();
            const float k = c.k;
            EXPECT_FLOAT_EQ(hud->controlScale, k) << c.width << "x" << c.height << " size " << c.buttonSize;
            const float left = -c.ox / s, right = c.ox / s, bottom = -c.oy / s, top = c.oy / s;
            auto expectAt = [&](vorn::Node* node, float x, float y, float scale, const char* name) {
                ASSERT_TRUE(node) << name;
                EXPECT_NEAR(node->position().x, x, 1e-3f) << name << " on " << c.width << "x" << c.height;
                EXPECT_NEAR(node->position().y, y, 1e-3f) << name << " on " << c.width << "x" << c.height;
                EXPECT_FLOAT_EQ(node->scale(), scale) << name;
            };
            expectAt(hud->leftArrow, 60 * k + left, 60 * k + bottom, k, "left arrow");
            expectAt(hud->rightArrow, 180 * k + left, 60 * k + bottom, k, "right arrow");
            expectAt(hud->jumpButton, 960 - 60 * k + right, 60 * k + bottom, k, "jump button");
            expectAt(hud->starButton, 960 - 180 * k + right, 60 * k + bottom, k, "star button");
            expectAt(hud->pauseButton, 42 + left, 598 + top, 0.7f, "pause button");
            // On screen, the left arrow's centre is 60k·s from the screen's left and bottom edges.
            const vorn::Vec2 onScreen = hud->convertToWorldSpace(hud->leftArrow->position());
            EXPECT_NEAR(onScreen.x, 60 * k * s, 1e-3f);
            EXPECT_NEAR(onScreen.y, 60 * k * s, 1e-3f);
        }
}

TEST(HudControlsTest, TheArrowZoneSteersAndIsOfferedTouchesBeforeTheWorld) {
    GameScenario game;
    vorn::Director::get().setWindowSize(vorn::Size(1136, 640));
    game.store().setInt(SavedKeys::buttonSize, 1);
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    GameHud& hud = *game.scene()->hud;
    // k = 0.72: the zone is 260k = 187.2 wide and 140 high, split at 120k = 86.4, from the screen's
    // own corner (scene points over the HUD's scale, the design area's offset not taken off).
    ASSERT_FLOAT_EQ(hud.controlScale, 0.72f);

    touches().touchBegan(1, {50, 150});
    EXPECT_FALSE(world.leftHeld || world.rightHeld) << "above the zone, even over the arrow art";
    touches().touchEnded(1, {50, 150});
    touches().touchBegan(1, {190, 50});
    EXPECT_FALSE(world.leftHeld || world.rightHeld) << "right of the zone";
    touches().touchEnded(1, {190, 50});

    // The world layer registered first at the same priority and swallows what it claims; the HUD,
    // registered later, hears the touch first.
    touches().touchBegan(2, {86, 30});
    EXPECT_TRUE(world.leftHeld);
    EXPECT_FALSE(world.rightHeld);
    play.step(10);
    EXPECT_LT(world.horizontalSpeed, 0);
    EXPECT_TRUE(
        hud.leftArrow->isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName("arrow_left_p.png")));

    touches().touchMoved(2, {86.5f, 30});
    EXPECT_TRUE(world.rightHeld) << "sliding over the split steers right without lifting";
    EXPECT_FALSE(world.leftHeld);
    touches().touchMoved(2, {20, 500});
    EXPECT_TRUE(world.leftHeld) << "a claimed finger steers anywhere on the screen";

    touches().touchBegan(3, {120, 20});  // a second finger on the right arrow
    EXPECT_TRUE(world.rightHeld);
    touches().touchEnded(2, {20, 500});
    EXPECT_FALSE(world.leftHeld || world.rightHeld) << "lifting one finger lets go of both directions";
    touches().touchEnded(3, {120, 20});
    play.step();
    EXPECT_TRUE(
        hud.leftArrow->isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName("arrow_left.png")));
}

TEST(HudControlsTest, KeysSteerAndJumpAndTheJumpButtonHeldIsAJump) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    GameHud& hud = *game.scene()->hud;

    play.press(vorn::keys::kA);
    EXPECT_TRUE(world.leftHeld);
    play.press(vorn::keys::kD);
    EXPECT_TRUE(world.rightHeld);
    EXPECT_FALSE(world.leftHeld) << "right pressed while left is held clears left";
    play.release(vorn::keys::kD);
    EXPECT_FALSE(world.rightHeld);

    EXPECT_FALSE(vorn::Director::get().keyDispatcher().keyDown(vorn::keys::kReturn))
        << "Enter is left to the menus that activate a button with it";

    play.press(vorn::keys::kW);
    play.step();
    EXPECT_TRUE(hud.jumpPressed);
    EXPECT_TRUE(world.jumpHeld) << "the jump key holds jump through the control step";
    EXPECT_EQ(world.jumpPower, 1600);
    play.release(vorn::keys::kW);
    play.step();
    EXPECT_FALSE(world.jumpHeld);
    ASSERT_LT(play.stepUntil([&] { return play.body().onGround && world.jumpPower == 0; }, 120), 120);

    // A finger on the jump button: the menu holds it, the control step reads it.
    const vorn::Vec2 button = hud.convertToWorldSpace(hud.jumpButton->position());
    touches().touchBegan(5, button);
    EXPECT_TRUE(hud.jumpButton->isSelected());
    EXPECT_FALSE(world.leftHeld || world.rightHeld) << "the menu took the touch";
    play.step();
    EXPECT_TRUE(world.jumpHeld);
    EXPECT_EQ(world.jumpPower, 1600);
    touches().touchEnded(5, button);
    play.step();
    EXPECT_FALSE(world.jumpHeld);
}

// The web holds the character still and keeps it from jumping, except that the forced pull to the left
// still drags it; the pull wins over a held right arrow either way.
TEST(HudControlsTest, TheWebAndTheForcedPullOverrideWhatIsHeld) {
    const struct {
        const char* name;
        bool inWeb, forcedLeft;
        int speed;  // after three frames with right and jump held: 25 a frame when it moves
        bool jumps;
    } cases[] = {
        {"web", true, false, 0, false},
        {"web and forced pull", true, true, -75, false},
        {"forced pull", false, true, -75, true},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.inWeb = c.inWeb;
        world.forcedLeft = c.forcedLeft;
        play.press(vorn::keys::kRight);
        play.press(vorn::keys::kUp);
        play.step(3);
        EXPECT_EQ(world.horizontalSpeed, c.speed) << c.name;
        EXPECT_EQ(world.jumpHeld, c.jumps) << c.name;
        EXPECT_EQ(world.jumpPower > 0, c.jumps) << c.name;
    }
}

// Once the level is over (here a death, until the restart 1.5 s later) the control step only shows
// the arrows as held; speed and jump stay as the death left them.
TEST(HudControlsTest, AnEndedLevelFreezesTheControlStepButNotTheArrows) {
    GameScenario game;
    CharacterPlay play(game, "fixture_lava.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    GameHud& hud = *game.scene()->hud;
    play.press(vorn::keys::kRight);
    ASSERT_LT(play.stepUntil([&] { return game.scene()->levelOver; }, 240), 240);
    const int speed = world.horizontalSpeed;
    ASSERT_NE(speed, 0);
    play.release(vorn::keys::kRight);
    play.press(vorn::keys::kLeft);
    play.press(vorn::keys::kUp);
    play.step(10);
    ASSERT_TRUE(game.scene()->levelOver);
    EXPECT_EQ(world.horizontalSpeed, speed);
    EXPECT_FALSE(world.jumpHeld);
    EXPECT_TRUE(
        hud.leftArrow->isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName("arrow_left_p.png")));
    EXPECT_TRUE(
        hud.rightArrow->isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName("arrow_right.png")));
    // Back in play after the restart, the held controls act again.
    ASSERT_LT(play.stepUntil([&] { return !game.scene()->levelOver; }, 120), 120);
    play.step(2);
    EXPECT_LT(world.horizontalSpeed, 0);
    EXPECT_TRUE(world.jumpHeld);
}

TEST(HudControlsTest, JumpPowersGiveFreshPressesAJumpInTheAir) {
    const struct {
        const char* name;
        int power;  // -1: none
        bool secondPressJumps, thirdPressJumps;
    } cases[] = {
        {"no power", -1, false, false},
        {"double jump: the press leaving the ground counts", 3, true, false},
        {"unlimited jumps", 11, true, true},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        if (c.power >= 0) world.powers[c.power] = true;
        // Held until the character is off the ground: a release still on it would start the count
        // of jumps in the air again.
        auto tap = [&] {
            play.press(vorn::keys::kW);
            play.step();
            const bool jumped = world.jumpPower == 1600;
            play.step(3);
            play.release(vorn::keys::kW);
            play.step(2);
            return jumped;
        };
        EXPECT_TRUE(tap()) << c.name << ": from the ground";
        ASSERT_FALSE(play.body().onGround) << c.name;
        EXPECT_EQ(tap(), c.secondPressJumps) << c.name << ": second press";
        EXPECT_EQ(tap(), c.thirdPressJumps) << c.name << ": third press";
        EXPECT_FALSE(play.body().onGround) << c.name << ": all in the air";
    }
}

TEST(HudControlsTest, TheJetpackRenewsTheJumpEveryHeldFrameWithoutTheSound) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[5] = true;
    vorn::Audio::get().clearHistory();
    play.press(vorn::keys::kW);
    for (int i = 0; i < 20; ++i) {
        play.step();
        EXPECT_EQ(world.jumpPower, 1600) << "frame " << i;
    }
    EXPECT_FALSE(play.body().onGround);
    for (const auto& entry : vorn::Audio::get().history()) EXPECT_NE(entry.name.rfind("jump_", 0), 0u);
}

TEST(HudControlsTest, TouchingAWallWithJumpUpGivesTheAirJumpsBack) {
    GameScenario game;
    CharacterPlay play(game, "fixture_walls.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    GameHud& hud = *game.scene()->hud;
    world.powers[3] = true;
    // In the middle of the shaft, clear of both walls: the jump from the ground and the one extra.
    for (int press = 0; press < 2; ++press) {
        play.press(vorn::keys::kW);
        play.step(4);
        play.release(vorn::keys::kW);
        play.step(2);
    }
    ASSERT_FALSE(play.body().onGround);
    EXPECT_EQ(hud.airJumpCount, 2);
    // Across to the right-hand wall, still in the air.
    play.press(vorn::keys::kD);
    ASSERT_LT(play.stepUntil([&] { return play.body().againstRightWall; }, 30), 30);
    ASSERT_FALSE(play.body().onGround);
    EXPECT_EQ(hud.airJumpCount, 0);
}

}  // namespace
