// Throwing stars on the real game, headless: taps on the world throw on release toward the lifted
// finger, the star button and the down key throw ahead, the cooldowns and the double-tap window decide
// what a run of taps gives, the powers add their shots and actions, and nothing is thrown while the
// level is over, paused or finished.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>

#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/MenuItem.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/objects/Bullet.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Stars.h"
#include "game/util/Utilities.h"

namespace {

// Drives real input into a freshly started flat level and reads back what it threw. A GameScenario
// holds the game and a CharacterPlay steps it. Touches, the HUD's star button or keys go in, then
// starsOf(world), the world's flags and the sound history are compared with a table row. The table
// tests start a new game for each row, because powers, cooldowns and built blocks stay in the
// world. Order matters: sound history is cleared before the input it should count, and stars are
// looked at before a step can move them.
const char* const kFlat = "fixture_flat.vornlevel";
const char* const kThrowSound = "throw_1.wav";
// Up and to the right of the character: clear of the HUD's arrows, buttons and pause button.
const vorn::Vec2 kAhead(300, 200);

// The stars thrown so far, each counted once (they stay in flight for the short runs here).
struct Thrown {
    // Stars are told apart by address, so looking at the same one in many frames adds nothing.
    // That holds while the stars stay alive; a freed address used again would go uncounted.
    std::set<const Bullet*> seen;
    void look(const GameLayer& world) {
        for (const Bullet* star : starsOf(world)) seen.insert(star);
    }
};

// A finger put down at `frame` and lifted `held` frames later, at kAhead from the character.
struct Tap {
    // Both numbers count steps of 1/60 s, so {13, 2} goes down at about 0.22 s and lifts at frame
    // 15.
    int frame;
    int held;
};

// Each row replays its taps frame by frame and counts the different stars seen. The rows at frames
// 6 and 13 fall inside the double-tap window and add no star, while the one at frame 20 (0.33 s)
// falls outside it and throws again.
TEST(AttacksTest, RunsOfTapsThrowAsTheCooldownsAndTheDoubleTapAllow) {
    const struct {
        const char* name;
        std::initializer_list<Tap> taps;
        // An index into world.powers; a negative value must not reach it, hence the check before
        // the power is switched on.
        int power;  // -1: none
        bool inWeb;
        // Fire and laser shots are counted along with stars, so dragon fire gives 2: one shot at
        // touch-down and one star on release.
        size_t shots;
        // Compared just for power 12, by the lines a block adds; the teleport is judged by where
        // the character ends up.
        bool doubleTapped;  // the second tap's power acted
    } cases[] = {
        {"one tap", {{0, 3}}, -1, false, 1, false},
        {"a finger held for a second throws once, on release", {{0, 60}}, -1, false, 1, false},
        {"a quick double tap throws once", {{0, 2}, {6, 2}}, -1, false, 1, false},
        {"a tap 0.22 s after the first is inside the double-tap window",
         {{0, 2}, {13, 2}},
         -1,
         false,
         1,
         false},
        {"taps a third of a second apart throw twice", {{0, 2}, {20, 2}}, -1, false, 2, false},
        {"in the web a tap only opens the double-tap window", {{0, 2}}, -1, true, 0, false},
        {"with teleport a double tap also moves the character", {{0, 2}, {6, 2}}, 17, false, 1, true},
        {"with the builder a double tap also builds a block", {{0, 2}, {6, 2}}, 12, false, 1, true},
        {"with dragon fire a tap gives fire at once and a star on release", {{0, 3}}, 9, false, 2, false},
        {"with laser eyes a tap gives the laser and a star", {{0, 3}}, 16, false, 2, false},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        if (c.power >= 0) world.powers[c.power] = true;
        world.inWeb = c.inWeb;
        // Taken before any tap, so that the two floor lines of a built block show as a difference.
        const int lines = world.horizontalSegmentCount;
        // Fixed once in world coordinates, so a second tap lands on the same spot even if the
        // character has moved since.
        const vorn::Vec2 target = play.body().getMiddlePosition() + kAhead;
        Thrown thrown;
        int last = 0;
        // The frame of the latest lift: {0, 2}, {6, 2} gives 8. The loop below includes it,
        // otherwise the last finger would never be lifted and its star never thrown.
        for (const Tap& tap : c.taps) last = std::max(last, tap.frame + tap.held);
        for (int frame = 0; frame <= last; ++frame) {
            // A tap's place in the list is its touch id, counted anew every frame, so a lift finds
            // the finger that went down and two taps never share an id.
            int id = 1;
            for (const Tap& tap : c.taps) {
                if (tap.frame == frame) touchDownAt(world, id, target);
                if (tap.frame + tap.held == frame) touchUpAt(world, id, target);
                ++id;
            }
            // Looked at after the input and before the step, so a star thrown on the very last
            // lift is counted too.
            thrown.look(world);
            play.step();
        }
        EXPECT_EQ(thrown.seen.size(), c.shots) << c.name;
        // No star is expected here, so the open window is what shows that the tap was noticed. It
        // is read three steps after touch-down, well inside the window.
        if (c.inWeb) {
            EXPECT_TRUE(world.doubleTap) << c.name;
        }
        if (c.power == 17) {
            // Height is left out, since the character has been in the air for some steps since the
            // second touch at frame 6.
            EXPECT_NEAR(play.body().position().x, target.x, 12) << c.name << ": teleported to the tap";
        }
        if (c.power == 12) {
            EXPECT_EQ(world.horizontalSegmentCount == lines + 2, c.doubleTapped) << c.name;
        }
    }
}

// The finger goes down at the upper right and lifts at the upper left, so a throw aimed from the
// touch-down point would fail both the angle and the turn.
TEST(AttacksTest, TheStarFliesTowardWhereTheFingerIsLiftedAndTheCharacterTurnsToIt) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // The character has to start facing right, or the negative scale expected later would not
    // prove a turn.
    ASSERT_EQ(play.body().scaleX(), 1.0f);
    const vorn::Vec2 middle = play.body().getMiddlePosition();
    vorn::Audio::get().clearHistory();
    touchDownAt(world, 1, middle + kAhead);
    ASSERT_TRUE(world.stars.empty()) << "nothing is thrown at touch-down";
    // Slid to the upper left before lifting.
    vorn::Director::get().touchDispatcher().touchMoved(1, onScreen(world, middle + vorn::Vec2(-200, 150)));
    // The move before this takes a screen position, converted by onScreen, while the touch helpers
    // take world positions; both name the same spot.
    touchUpAt(world, 1, middle + vorn::Vec2(-200, 150));
    const auto stars = starsOf(world);
    ASSERT_EQ(stars.size(), 1u);
    const Bullet& star = *stars[0];
    // The angle goes to a direction and back through the throw's rounded constants (0.017453 and
    // 57.29578), which turns 143.1298 degrees into 143.1274.
    const float aimed = Utilities::angleBetweenPointsAndOrigin(middle, middle + vorn::Vec2(-200, 150));
    // The throw's arithmetic is repeated in float because its rounding shifts the angle by about
    // 0.0024 degrees, far more than the 1e-4 allowed below.
    const float expected = std::atan2(std::sin(aimed * 0.017453f), std::cos(aimed * 0.017453f)) * 57.29578f;
    EXPECT_NEAR(star.angle, expected, 1e-4f);
    EXPECT_NEAR(star.rotation(), expected, 1e-4f);
    // Exact equality works because no step has run since the lift: the star has not begun to move.
    EXPECT_EQ(star.position(), middle);
    EXPECT_EQ(star.zOrder(), play.body().zOrder());
    EXPECT_EQ(play.body().scaleX(), -world.facingScale) << "turned to face the throw";
    EXPECT_TRUE(world.forceThrow) << "the throwing pose";
    EXPECT_FALSE(world.starReady);
    EXPECT_EQ(timesPlayed(kThrowSound), 1);

    // It flies 2500 points a second, 41.7 a frame, along that angle.
    play.step(3);
    // Three frames cover 125 points. At 143.13 degrees the cosine is about -0.8 and the sine 0.6,
    // so the star should be 100 points to the left and 75 up.
    const float radians = expected * 3.14159265f / 180;
    EXPECT_NEAR(star.position().x, middle.x + 3 * 2500.0f / 60 * std::cos(radians), 0.05f);
    EXPECT_NEAR(star.position().y, middle.y + 3 * 2500.0f / 60 * std::sin(radians), 0.05f);
    // Seven frames in all, about 0.117 s, just past the end of the pose.
    play.step(4);
    EXPECT_FALSE(world.forceThrow) << "the pose lasts 0.1 s";

    // A restart leaves the star flying and the throw's cooldown running.
    world.starReady = false;
    // starReady has just been forced to false, so a restart that made the star ready again would
    // be noticed; canShoot, in contrast, must be true afterwards.
    world.restartLevel();
    EXPECT_EQ(starsOf(world).size(), 1u);
    EXPECT_FALSE(world.starReady);
    EXPECT_TRUE(world.canShoot);
}

// The button rows bound the cooldown from both sides: a second throw within 15 frames would break
// the first row, and too slow a pace would miss four in 60. The key part then shows that the same
// limit does not apply there.
TEST(AttacksTest, TheStarButtonThrowsAheadAtTheCooldownsPaceAndTheDownKeyWithoutIt) {
    const struct {
        const char* name;
        bool facingLeft;
        int frames;  // star button held
        size_t throws;
    } cases[] = {
        {"held a quarter second", false, 15, 1},
        {"held half a second", false, 30, 2},
        {"held a second", false, 60, 4},
        {"held a second, facing left", true, 60, 4},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        GameHud& hud = *game.scene()->hud;
        // Turned before the press, because the button throws the way the character faces.
        if (c.facingLeft) play.body().setScaleX(-1);
        holdStarButton(hud, 7);
        // Makes sure the finger really landed on the button, so that a wrong count below points at
        // the throwing and not at a missed press.
        ASSERT_TRUE(hud.starButton->isSelected()) << c.name;
        vorn::Audio::get().clearHistory();
        for (int i = 0; i < c.frames; ++i) {
            play.step();
            // Straight left can come out as 180 or -180, so the sign is dropped. To the right the
            // angle is close to 0 either way.
            for (const Bullet* star : starsOf(world))
                EXPECT_NEAR(std::abs(star->angle), c.facingLeft ? 180 : 0, 0.01f) << c.name;
        }
        releaseStarButton(hud, 7);
        // Counted by sound, one for each throw, so it does not matter how many stars are still in
        // flight after a second.
        EXPECT_EQ(timesPlayed(kThrowSound), int(c.throws)) << c.name;
        EXPECT_EQ(play.body().scaleX() < 0, c.facingLeft) << c.name;
    }

    // The down key: as often as it is pressed, silent, and the cooldown of the others untouched.
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    vorn::Audio::get().clearHistory();
    // No step runs between the presses, so no time passes and any cooldown would let just the
    // first one through.
    for (int i = 0; i < 3; ++i) {
        play.press(vorn::keys::kS);
        play.release(vorn::keys::kS);
    }
    // The second key bound to the same throw; with the three presses before it, four stars are
    // due.
    play.press(vorn::keys::kDown);
    const auto stars = starsOf(world);
    ASSERT_EQ(stars.size(), 4u);
    for (const Bullet* star : stars) EXPECT_NEAR(star->angle, 0, 1e-3f);
    EXPECT_TRUE(world.starReady);
    EXPECT_EQ(timesPlayed(kThrowSound), 0);
}

// Tries all nine pairings of state and input. Besides finding no star, it checks that the
// double-tap window stayed shut and no cooldown began, so a refused input leaves nothing behind
// for when play goes on.
TEST(AttacksTest, NothingIsThrownWhileTheLevelIsOverPausedOrFinished) {
    enum class State { Over, Paused, Finished };
    enum class Input { Tap, StarButton, DownKey };
    for (State state : {State::Over, State::Paused, State::Finished})
        for (Input input : {Input::Tap, Input::StarButton, Input::DownKey}) {
            const std::string name = std::string(state == State::Over     ? "over"
                                                 : state == State::Paused ? "paused"
                                                                          : "finished") +
                                     (input == Input::Tap          ? ", a tap"
                                      : input == Input::StarButton ? ", the star button"
                                                                   : ", the down key");
            GameScenario game;
            CharacterPlay play(game, kFlat);
            ASSERT_TRUE(play);
            GameLayer& world = *play.world();
            GameHud& hud = *game.scene()->hud;
            world.powers[9] = true;  // a tap would fire at once too
            if (state == State::Over) game.scene()->levelOver = true;
            if (state == State::Paused) vorn::Director::get().pause();
            if (state == State::Finished) world.levelFinished = true;
            const vorn::Vec2 target = play.body().getMiddlePosition() + kAhead;
            switch (input) {
                case Input::Tap:
                    touchDownAt(world, 1, target);
                    play.step(2);
                    touchUpAt(world, 1, target);
                    break;
                case Input::StarButton:
                    holdStarButton(hud, 2);
                    // Longer than the 15 frames that give a throw in normal play, so an empty list
                    // is not just a matter of too little time.
                    play.step(20);
                    releaseStarButton(hud, 2);
                    break;
                case Input::DownKey:
                    play.press(vorn::keys::kS);
                    break;
            }
            EXPECT_TRUE(world.stars.empty()) << name;
            EXPECT_FALSE(world.doubleTap) << name;
            EXPECT_TRUE(world.starReady && world.canShoot) << name;
            // The director is one shared object that outlives the case's game, so a pause left on
            // could stop the next case. It runs for the other states as well.
            vorn::Director::get().resume();
        }
}

TEST(AttacksTest, DragonFireAndLaserEyesFlyTowardTheTapWithTheirArt) {
    const struct {
        int power;
        const char* frame;
        bool pose;
        bool flipped;
        // The laser is stretched along its length to 20 times while it flies; the fire keeps its
        // scale.
        float scaleX;  // after 0.5 s
    } cases[] = {
        {9, "d_fire_1.png", true, true, 1},
        {16, "laser_eyes.png", false, false, 20},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.powers[c.power] = true;
        const vorn::Vec2 middle = play.body().getMiddlePosition();
        // Low enough that the shot is still in the level after the half second looked at.
        const vorn::Vec2 aim(600, 40);
        touchDownAt(world, 1, middle + aim);
        const auto shots = starsOf(world);
        ASSERT_EQ(shots.size(), 1u) << c.frame << ": fired at touch-down";
        // This reference is read again 31 frames later, so the shot must still be alive then.
        const Bullet& shot = *shots[0];
        // About 3.8 degrees for (600, 40). The art's rotation is the negative of it, unlike a
        // thrown star, whose rotation equals its angle.
        const float angle = Utilities::angleBetweenPointsAndOrigin(middle, middle + aim);
        EXPECT_TRUE(shot.isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName(c.frame)))
            << c.frame;
        EXPECT_NEAR(shot.angle, angle, 1e-3f) << c.frame;
        EXPECT_NEAR(shot.rotation(), -angle, 1e-3f) << c.frame << ": the art turned along the flight";
        EXPECT_EQ(shot.isFlipX(), c.flipped) << c.frame;
        EXPECT_EQ(world.forceThrow, c.pose) << c.frame;
        touchUpAt(world, 1, middle + aim);
        EXPECT_EQ(starsOf(world).size(), 2u) << c.frame << ": and a star on release";
        // Half a second is 30 frames; one more lets the stretching reach its end.
        play.step(31);
        EXPECT_NEAR(shot.scaleX(), c.scaleX, 1e-3f) << c.frame;
    }
}

TEST(AttacksTest, BlocksSnapToTheirGridCellAndCollideAtOnce) {
    const struct {
        vorn::Vec2 tap;
        // Cells are 36 points wide and rounded down: 400 / 36 gives cell 11, centre 11 * 36 + 18 =
        // 414. Below zero it must round down too, not toward zero: -10 is in cell -1, centre -18.
        // A tap exactly on a border, as 216 or -36, belongs to the cell that starts there.
        vorn::Vec2 centre;
    } cases[] = {
        {{400, 200}, {414, 198}},
        {{431.9f, 216}, {414, 234}},
        {{-10, -50}, {-18, -54}},
        {{-36, -36.5f}, {-18, -54}},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat, 0, 5);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        // The line lists are static and already hold the level's terrain, so their sizes are the
        // indices where the block's own lines will start.
        const size_t floors = GameLayer::physicHoritontal.size(), walls = GameLayer::physicVertical.size();
        world.buildBlockAt(c.tap);
        ASSERT_EQ(world.horizontalSegmentCount, int(floors) + 2);
        ASSERT_EQ(world.verticalSegmentCount, int(walls) + 2);
        // Half a cell to each side: centre (414, 198) gives 396 to 432 across and 180 to 216 up.
        const float l = c.centre.x - 18, r = c.centre.x + 18, t = c.centre.y + 18, b = c.centre.y - 18;
        auto same = [](const Segment& s, float x1, float y1, float x2, float y2) {
            return s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2;
        };
        // The order is part of the check: top before bottom, left before right, with floors
        // running left to right and walls top to bottom.
        EXPECT_TRUE(same(GameLayer::physicHoritontal[floors], l, t, r, t)) << c.tap.x << "," << c.tap.y;
        EXPECT_TRUE(same(GameLayer::physicHoritontal[floors + 1], l, b, r, b));
        EXPECT_TRUE(same(GameLayer::physicVertical[walls], l, t, l, b));
        EXPECT_TRUE(same(GameLayer::physicVertical[walls + 1], r, t, r, b));
        // World 0 level 5 builds with the second terrain set; it flies in from the character.
        vorn::Sprite* block = nullptr;
        // The batch holds other objects too, so the block is recognised by the picture it shows.
        for (const auto& child : world.objectBatch->children()) {
            auto* sprite = dynamic_cast<vorn::Sprite*>(child.get());
            if (sprite &&
                sprite->isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName("gr_0_2_15.png")))
                block = sprite;
        }
        ASSERT_TRUE(block);
        // The picture starts at the character while the lines above already stand in the target
        // cell, so collision does not wait for the flight to end.
        EXPECT_EQ(block->position(), play.body().position());
        play.step(10);
        EXPECT_EQ(block->position(), c.centre);
    }

    // Built under the character in the air, it is landed on; a restart keeps it.
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    play.placeAt({400, 300});
    world.buildBlockAt({400, 200});
    // A second is enough to fall from 300 and come to rest.
    play.step(60);
    EXPECT_TRUE(play.body().onGround);
    EXPECT_EQ(play.body().getMiddlePosition().y, 216 + 48) << "standing on the block's top at 216";
    const int lines = world.horizontalSegmentCount;
    world.restartLevel();
    EXPECT_EQ(world.horizontalSegmentCount, lines);
    // Dropped a second time, because an unchanged line count alone would not prove that the block
    // still carries the character.
    play.placeAt({400, 300});
    play.step(60);
    EXPECT_EQ(play.body().getMiddlePosition().y, 216 + 48) << "still there after the restart";

    // A count past the lines there are (only a damaged state could hold one) grows from the real end.
    const size_t floors = GameLayer::physicHoritontal.size();
    world.horizontalSegmentCount = int(floors) + 7;
    world.buildBlockAt({800, 200});
    // Not floors + 9: the count is taken from the list's real size before the two lines are added.
    EXPECT_EQ(world.horizontalSegmentCount, int(floors) + 2);
    EXPECT_EQ(GameLayer::physicHoritontal.size(), floors + 2);
    EXPECT_EQ(GameLayer::physicHoritontal.back().y1, 180);
}

// No step runs in this test, so the body and its collision box must both have moved within the
// touch handler itself.
TEST(AttacksTest, TheTeleportMovesTheCharactersBoxAtOnce) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[17] = true;
    const vorn::Vec2 target = play.body().getMiddlePosition() + kAhead;
    touchDownAt(world, 1, target);
    touchUpAt(world, 1, target);
    // Ten points beside the first tap, so the position checked next can have come from the second
    // tap alone.
    touchDownAt(world, 2, target + vorn::Vec2(10, 0));
    EXPECT_EQ(play.body().position(), target + vorn::Vec2(10, 0));
    EXPECT_EQ(play.body().getMiddlePosition(), target + vorn::Vec2(10, 0)) << "its box went with it";
    touchUpAt(world, 2, target);
    EXPECT_EQ(starsOf(world).size(), 1u) << "the second tap throws nothing";
}

}  // namespace
