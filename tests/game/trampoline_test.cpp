// Trampolines on the real game, headless: a launch of 1000 + 50 × strength from the trigger at the
// bottom of the trampoline, one launch a second, and the height each launch reaches.

#include "game/objects/Trampoline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/KeyCodes.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/ReplaySession.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kLevel = "fixture_trampolines.vornlevel";
const char* const kSound = "trampoline_0.wav";
// The middle of a character standing on the ground line.
constexpr float kStandingY = 120;

// The fixture's trampolines by strength: 0 at x 306, 10 at x 1026.
Trampoline* trampolineOf(const GameLayer& world, int strength) {
    for (Trampoline* trampoline : objectsOf<Trampoline>(world.objectBatch))
        if (trampoline->strength == strength) return trampoline;
    ADD_FAILURE() << "no trampoline of strength " << strength;
    return nullptr;
}

TEST(TrampolineTest, WalkingOntoOneLaunchesWithItsStrengthAndRisesAsTheRulesSay) {
    // The rise of the middle above a standing start, by the movement rules with the jump control
    // released: every 1/120 s step the power loses 2800 / 120 and the fall speed, put back to 0 by each
    // step that does not go down, starts again from -1500 / 120. A step thus moves up by
    // (power - 700 - 12.5) / 120 until that turns negative, an arithmetic series: (287.5 + 264.17 + ...,
    // 13 steps) / 120 = 15.98 for 1000, and (787.5 + ..., 34 steps) / 120 = 114.04 for 1500.
    struct Case {
        int strength;
        float power;
        float rise;
    };
    for (const Case c : {Case{0, 1000, 15.98f}, Case{10, 1500, 114.04f}}) {
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        Trampoline* trampoline = trampolineOf(world, c.strength);
        ASSERT_NE(trampoline, nullptr);
        // A run-up of 144 points, as from the start to the first one.
        play.placeAt(vorn::Vec2(trampoline->position().x - 144, kStandingY));
        vorn::Audio::get().clearHistory();
        play.press(vorn::keys::kRight);
        const int frames = play.stepUntil([&] { return !trampoline->active; }, 120);
        ASSERT_LT(frames, 120) << "strength " << c.strength << ": never launched";
        const std::string trace = ReplaySession::traceLine(frames, world);
        EXPECT_NE(trace.find("\"jumpPower\":" + std::to_string(int(c.power)) + ","), std::string::npos)
            << trace;
        EXPECT_TRUE(world.trampolineBounce);
        EXPECT_EQ(world.fallSpeed, 0) << "walked on: nothing to keep";
        EXPECT_EQ(timesPlayed(kSound), 1);

        float peak = play.body().position().y;
        for (int i = 0; i < 40; ++i) {
            play.step();
            peak = std::max(peak, play.body().position().y);
        }
        EXPECT_NEAR(peak - kStandingY, c.rise, 1.0f) << "strength " << c.strength;
        EXPECT_EQ(play.body().position().y, kStandingY) << "back on the ground";
    }
}

TEST(TrampolineTest, ASecondTouchWithinASecondDoesNotLaunch) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // Over it: the character lands back on the trigger after each launch.
    Trampoline* trampoline = trampolineOf(world, 10);
    ASSERT_NE(trampoline, nullptr);
    play.placeAt(vorn::Vec2(trampoline->position().x, kStandingY));
    std::vector<int> launches;
    for (int frame = 1; frame <= 200; ++frame) {
        const bool before = trampoline->active;
        play.step();
        if (before && !trampoline->active) launches.push_back(frame);
    }
    ASSERT_GE(launches.size(), 2u);
    for (size_t i = 1; i < launches.size(); ++i) {
        // The rest of 1.0 s is 60 frames; the rest ends after the trampoline's own check of that frame.
        EXPECT_GE(launches[i] - launches[i - 1], 60);
        EXPECT_LE(launches[i] - launches[i - 1], 62);
    }
}

// The launch keeps the fall speed: a short drop still goes up, a long one only slows, lands, and
// the landing cancels the launch. The trigger is met just before the landing because the character's
// sprite box, 110 high, reaches 7 points below its 96-point collision box.
TEST(TrampolineTest, ADropBouncesOnlyWhileTheLaunchOutweighsTheFall) {
    struct Case {
        int strength;
        float drop;  // points from the standing height
        bool bounces;
    };
    const Case cases[] = {
        // Meets the trigger falling at 450: the launch's 1500 less gravity's 700 outweighs it.
        {10, 280, true},
        {10, 900, false},
        {0, 60, true},
        // Falling at 450 again, more than 1000 - 700.
        {0, 280, false},
    };
    for (const Case& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        Trampoline* trampoline = trampolineOf(world, c.strength);
        ASSERT_NE(trampoline, nullptr);
        play.placeAt(vorn::Vec2(trampoline->position().x, kStandingY + c.drop));
        const int frames = play.stepUntil([&] { return !trampoline->active; }, 120);
        ASSERT_LT(frames, 120);
        EXPECT_EQ(world.jumpPower, Trampoline::launchPower(c.strength));
        const float fall = world.fallSpeed;
        EXPECT_LT(fall, 0) << "the fall speed is kept";
        // Up past the launch height, or down onto the ground first.
        const float launchedAt = play.body().position().y;
        bool rose = false;
        for (int i = 0; i < 20 && !play.body().onGround; ++i) {
            play.step();
            rose |= play.body().position().y > launchedAt + 5;
        }
        EXPECT_EQ(rose, c.bounces) << "strength " << c.strength << ", drop " << c.drop << ", fall " << fall;
        if (!c.bounces) {
            EXPECT_EQ(world.jumpPower, 0) << "the landing took the launch back";
        }
    }
}

}  // namespace
