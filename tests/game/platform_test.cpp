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
#include "game/level/kinds/LevelFacts.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

// The fixture's platforms, in its order (the world's `platforms` list).
const char* const kPlatforms = "fixture_platforms.vornlevel";
enum { kSlider, kLift, kLower, kUpper, kStill };
constexpr int kPlatformZ = 250;
constexpr float kTile = LevelFacts::kTileSize;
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

Platform* fixturePlatform(const GameLayer& world, int index) {
    return static_cast<Platform*>(world.platforms.at(size_t(index)).get());
}

// A track no level file holds (a negative speed), set up as the builder sets one up from its piece.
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

TEST(PlatformTest, TracksReverseExactlyAtEachLimit) {
    GameScenario game;
    CharacterPlay play(game, kPlatforms);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // Beside the fixture's tracks, two that no level file holds.
    Platform* backwards = placePlatform(world, vorn::Vec2(300, 500), {true, 1, -2, 1});
    Platform* stopped = placePlatform(world, vorn::Vec2(600, 500), {true, 1, 0, 1});
    struct Case {
        const char* what;
        Platform* platform;
        // Positions along the track met exactly, in this order; none: it never leaves its start.
        std::vector<float> reached;
    };
    // Speed 2 is 80 points a second, 4/3 a frame, and 3 is 2 a frame: a step that would pass a limit
    // ends on it.
    const Case cases[] = {
        {"horizontal, both limits", fixturePlatform(world, kSlider), {450, 306, 450}},
        {"vertical, both limits", fixturePlatform(world, kLift), {342, 162, 342}},
        {"no range: stays where it was placed", fixturePlatform(world, kStill), {}},
        {"a negative speed counts by its size", backwards, {336, 264, 336}},
        {"speed 0 stands still", stopped, {}},
    };
    auto along = [](const Platform& p) { return p.isHorizontal ? p.position().x : p.position().y; };
    auto across = [](const Platform& p) { return p.isHorizontal ? p.position().y : p.position().x; };
    struct Seen {
        size_t next;
        float start, lowest, highest, across;
    };
    std::vector<Seen> seen;
    for (const Case& c : cases) {
        const float start = along(*c.platform);
        seen.push_back({0, start, start, start, across(*c.platform)});
    }
    for (int frame = 0; frame < 300; ++frame) {
        play.step();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            const float now = along(*c.platform);
            ASSERT_EQ(across(*c.platform), seen[i].across)
                << c.what << ": the other coordinate never changes";
            seen[i].lowest = std::min(seen[i].lowest, now);
            seen[i].highest = std::max(seen[i].highest, now);
            if (seen[i].next < c.reached.size() && now == c.reached[seen[i].next]) ++seen[i].next;
        }
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(seen[i].next, c.reached.size()) << c.what << ": limits reached exactly, in order";
        EXPECT_GE(seen[i].lowest, c.platform->minLimit) << c.what;
        EXPECT_LE(seen[i].highest, c.platform->maxLimit) << c.what;
        if (c.reached.empty()) {
            EXPECT_EQ(seen[i].lowest, seen[i].start) << c.what;
            EXPECT_EQ(seen[i].highest, seen[i].start) << c.what;
        }
    }
}

TEST(PlatformTest, TheCharacterRidesAHorizontalPlatformAcrossBothLimits) {
    GameScenario game;
    CharacterPlay play(game, kPlatforms);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Platform* platform = fixturePlatform(world, kSlider);
    EXPECT_TRUE(platform->isHorizontal);
    EXPECT_EQ(platform->minLimit, 378 - 72);
    EXPECT_EQ(platform->maxLimit, 378 + 72);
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

    // And a jump takes off from it as from the ground; the platform lets go.
    play.press(vorn::keys::kUp);
    play.step();
    EXPECT_EQ(world.jumpPower, 1600);
    play.step(3);
    EXPECT_EQ(world.platform, nullptr);
    EXPECT_GT(play.body().position().y, platform->position().y + kHalfPlatform + kHalfBody + 20);
}

TEST(PlatformTest, TheCharacterRisesExactlyOnTheTopOfAVerticalPlatform) {
    GameScenario game;
    CharacterPlay play(game, kPlatforms);
    ASSERT_TRUE(play);
    Platform* platform = fixturePlatform(*play.world(), kLift);
    // Caught at its lowest, about to rise.
    play.stepUntil([&] { return platform->movingPositive && platform->position().y == platform->minLimit; },
                   400);
    ASSERT_EQ(platform->position().y, 162);
    standOn(play, *platform);
    int risingFrames = 0;
    while (platform->movingPositive && risingFrames < 200) {
        const float before = platform->position().y;
        play.step();
        ++risingFrames;
        if (platform->position().y <= before) break;
        ASSERT_EQ(play.body().position().y, platform->position().y + kHalfPlatform + kHalfBody)
            << "frame " << risingFrames;
        ASSERT_EQ(play.body().position().x, 810) << "a vertical platform carries nothing sideways";
    }
    EXPECT_EQ(platform->position().y, 162 + 5 * kTile) << "rode up to the top limit";
    EXPECT_GT(risingFrames, 80);
    EXPECT_EQ(play.body().state, PhysicObject::kIdle);
}

TEST(PlatformTest, TwoPlatformsUnderTheCharacterBothCarryItInTheOrderTheyWereMade) {
    GameScenario game;
    CharacterPlay play(game, kPlatforms);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // The second one stands 4 points higher: it still meets the character the first has put on its
    // own top, and lifts it to its own. Made the other way round, the lower one would not be reached.
    Platform* first = fixturePlatform(world, kLower);
    Platform* second = fixturePlatform(world, kUpper);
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
