// The world layer takes part in the game's one random sequence through its drawing: every frame picks
// the laser-line colour from three draws, alpha then green then blue. Replays and tests without a
// window must take the same draws as the runner does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/support/GameScenario.h"

namespace {

// The generator's current state, read without drawing from it.
struct RandomState {
    unsigned short x[3];
    static RandomState now() {
        RandomState s;
        unsigned short probe[3] = {0, 0, 0};
        std::memcpy(s.x, seed48(probe), sizeof s.x);
        seed48(s.x);
        return s;
    }
    // The next draw of a generator in this state, as Utilities::rdm(first, count) takes it.
    int rdm(int first, int count) { return first + static_cast<int>(nrand48(x) % count); }
    bool operator==(const RandomState& o) const { return std::memcmp(x, o.x, sizeof x) == 0; }
};

TEST(WorldDrawTest, EachFrameDrawsTheLineColourAlphaGreenBlueAndNothingElse) {
    GameScenario game;  // no renderer attached, as in every scenario test
    GameScene* scene = game.startLevel(GameScenario::fixture("fixture_flat.vornlevel"));
    ASSERT_TRUE(scene);
    game.stepSeconds(1.0f);  // the opening fall and restart are over; the character stands still

    RandomState expected = RandomState::now();
    const float alpha = expected.rdm(30, 70) / 100.0f;
    const float green = expected.rdm(2, 40) / 100.0f;
    const float blue = expected.rdm(2, 40) / 100.0f;
    game.step(1);

    vorn::Color4F c = scene->gameLayer->lineColor();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.a, alpha);
    EXPECT_EQ(c.g, green);
    EXPECT_EQ(c.b, blue);
    EXPECT_TRUE(RandomState::now() == expected) << "a standing frame takes exactly the three colour draws";
}

}  // namespace
