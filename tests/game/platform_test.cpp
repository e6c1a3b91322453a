// Moving platforms on the real game, headless: the track and its exact reversals, and the character
// carried on the top edge, sideways by the platform's own step and up with a rising platform, counted
// as standing for its animation, let go only by the platform that holds it.

#include "game/objects/Platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/KeyCodes.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kFlat = "fixture_flat.vornlevel";
constexpr int kPlatformZ = 250;
constexpr float kTile = 36;
// Half the character's 96-point collision box: its middle stands this high over what carries it.
constexpr float kHalfBody = 48;
// Half the height of a platform's 24-point art.
constexpr float kHalfPlatform = 12;

struct Track {
    bool horizontal;
    float down;  // tiles below or left of the start
    int speed;   // units of 40 points per second
    float up;    // tiles above or right of the start
};

// A platform as the builder sets one up from its piece.
Platform* placePlatform(GameLayer& world, vorn::Vec2 at, Track track, int tag = 20) {
    auto platform =
        Platform::createPlatform(track.horizontal ? "it_platform_h_0.png" : "it_platform_v_0.png");
    platform->isHorizontal = track.horizontal;
    const float along = track.horizontal ? at.x : at.y;
    platform->minLimit = int(along - kTile * track.down);
    platform->maxLimit = int(along + kTile * track.up);
    platform->speed = track.speed;
    return placeObject(world.objectBatch, platform, at, kPlatformZ, tag, &world.platforms);
}

// The character standing on the platform's top.
void standOn(CharacterPlay& play, const Platform& platform) {
    play.placeAt(platform.position() + vorn::Vec2(0, kHalfPlatform + kHalfBody));
}

TEST(PlatformTest, TheTrackReversesExactlyAtEachLimit) {
    struct Case {
        const char* what;
        Track track;
        int frames;
        // Positions along the track met exactly, in this order; none: it never leaves its start.
        std::vector<float> reached;
    };
    // 2 units are 80 points a second, 4/3 a frame: a step that would pass a limit ends on it.
    const Case cases[] = {
        {"vertical, both limits", {false, 1, 2, 1}, 200, {336, 264, 336}},
        {"horizontal, both limits", {true, 1, 2, 1}, 200, {336, 264, 336}},
        {"no range: stays where it was placed", {false, 0, 2, 0}, 60, {}},
        {"a negative speed counts by its size", {true, 1, -2, 1}, 200, {336, 264, 336}},
        {"speed 0 stands still", {true, 1, 0, 1}, 60, {}},
    };
    for (const Case& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        Platform* platform = placePlatform(*play.world(), vorn::Vec2(300, 300), c.track);
        size_t next = 0;
        float lowest = 300, highest = 300;
        for (int i = 0; i < c.frames; ++i) {
            play.step();
            const float along = c.track.horizontal ? platform->position().x : platform->position().y;
            const float other = c.track.horizontal ? platform->position().y : platform->position().x;
            ASSERT_EQ(other, 300) << c.what << ": the other coordinate never changes";
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
            if (next < c.reached.size() && along == c.reached[next]) ++next;
        }
        EXPECT_EQ(next, c.reached.size()) << c.what << ": limits reached exactly, in order";
        EXPECT_GE(lowest, 300 - kTile * c.track.down) << c.what;
        EXPECT_LE(highest, 300 + kTile * c.track.up) << c.what;
        if (c.reached.empty()) {
            EXPECT_EQ(lowest, 300) << c.what;
            EXPECT_EQ(highest, 300) << c.what;
        }
    }
}

TEST(PlatformTest, TheCharacterRidesAHorizontalPlatformAcrossBothLimits) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Platform* platform = placePlatform(world, vorn::Vec2(400, 250), {true, 2, 2, 2});
    standOn(play, *platform);
    bool reversedAtMax = false, reversedAtMin = false;
    for (int i = 0; i < 240; ++i) {
        const float platformBefore = platform->position().x;
        const float characterBefore = play.body().position().x;
        const bool wasMovingPositive = platform->movingPositive;
        play.step();
        const float step = platform->position().x - platformBefore;
        ASSERT_EQ(play.body().position().x - characterBefore, step) << "frame " << i + 1;
        ASSERT_EQ(play.body().position().y, platform->position().y + kHalfPlatform + kHalfBody)
            << "frame " << i + 1 << ": exactly on the top";
        ASSERT_EQ(world.platform, platform);
        reversedAtMax |= wasMovingPositive && !platform->movingPositive;
        reversedAtMin |= !wasMovingPositive && platform->movingPositive;
    }
    EXPECT_TRUE(reversedAtMax && reversedAtMin) << "the ride crossed both limits";
    EXPECT_EQ(play.body().state, PhysicObject::kIdle) << "standing still on a moving platform idles";

    // Running on it: the ground's animation, not a fall.
    play.press(vorn::keys::kRight);
    play.step(10);
    EXPECT_EQ(world.platform, platform);
    EXPECT_FALSE(play.body().onGround) << "no terrain under it";
    EXPECT_EQ(play.body().state, PhysicObject::kRunning);
}

TEST(PlatformTest, TheCharacterRisesExactlyOnTheTopOfAVerticalPlatform) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    Platform* platform = placePlatform(*play.world(), vorn::Vec2(400, 150), {false, 0, 3, 5});
    standOn(play, *platform);
    int risingFrames = 0;
    while (platform->movingPositive && risingFrames < 200) {
        const float before = platform->position().y;
        play.step();
        ++risingFrames;
        if (platform->position().y <= before) break;
        ASSERT_EQ(play.body().position().y, platform->position().y + kHalfPlatform + kHalfBody)
            << "frame " << risingFrames;
        ASSERT_EQ(play.body().position().x, 400) << "a vertical platform carries nothing sideways";
    }
    EXPECT_EQ(platform->position().y, 150 + 5 * kTile) << "rode up to the top limit";
    EXPECT_GT(risingFrames, 80);
    EXPECT_EQ(play.body().state, PhysicObject::kIdle);
}

TEST(PlatformTest, TwoPlatformsUnderTheCharacterBothCarryItInTheOrderTheyWereMade) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // The second one stands 4 points higher: it still meets the character the first has put on its
    // own top, and lifts it to its own. Made the other way round, the lower one would not be reached.
    Platform* first = placePlatform(world, vorn::Vec2(400, 250), {true, 3, 2, 3}, 21);
    Platform* second = placePlatform(world, vorn::Vec2(410, 254), {true, 3, 1, 3}, 22);
    standOn(play, *first);
    for (int i = 0; i < 20; ++i) {
        const float firstX = first->position().x, secondX = second->position().x;
        const float before = play.body().position().x;
        play.step();
        const float carried = (first->position().x - firstX) + (second->position().x - secondX);
        ASSERT_FLOAT_EQ(play.body().position().x - before, carried) << "frame " << i + 1;
        ASSERT_EQ(play.body().position().y, second->position().y + kHalfPlatform + kHalfBody);
    }
    EXPECT_EQ(world.platform, second) << "the last to carry it holds it";

    // Off the first one's top: the first must not let go of what the second holds.
    first->setPosition(first->position().x, 100);
    play.step();
    EXPECT_EQ(world.platform, second);
    // Off both: free again, and it falls.
    second->setPosition(second->position().x, 100);
    play.step();
    EXPECT_EQ(world.platform, nullptr);
}

}  // namespace
