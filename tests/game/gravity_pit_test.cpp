// Gravity pits on the real game, headless: a thrown star passing near a pit turns, counter-clockwise
// while below it and clockwise while above, by (240 - d) degrees a second at d whole points outside the
// pit's edge; a star that reaches within half the pit's width of its centre is swallowed, and the
// world's star check takes it out of the flight. The character feels nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"
#include "game/objects/GravityPit.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Stars.h"
#include "game/util/Utilities.h"

namespace {

const char* const kLevel = "fixture_gravity_pit.vornlevel";

GravityPit* pitOf(const GameLayer& world) {
    const std::vector<GravityPit*> pits = objectsOf<GravityPit>(world.objectBatch);
    if (pits.size() != 1) {
        ADD_FAILURE() << "the fixture has " << pits.size() << " gravity pits";
        return nullptr;
    }
    return pits[0];
}

// Throws a star from the character's middle toward `target`; the star in flight, or null.
Bullet* throwToward(GameLayer& world, vorn::Vec2 target) {
    const size_t before = world.stars.size();
    world.throwShuriken(Utilities::angleBetweenPointsAndOrigin(world.character->getMiddlePosition(), target));
    if (world.stars.size() != before + 1) {
        ADD_FAILURE() << "no star thrown";
        return nullptr;
    }
    return dynamic_cast<Bullet*>(world.stars.back().get());
}

bool inFlight(const GameLayer& world, const Bullet* star) {
    return std::any_of(world.stars.begin(), world.stars.end(),
                       [star](const auto& node) { return node.get() == star; });
}

// A star thrown level along the character's middle line, the pit moved `above` points over that line
// (below it for a negative height), ahead of the star: the closest approach decides the turn, and its
// sense is the pit's side, whatever the star's direction. A star thrown rightwards thus curls toward the
// pit; one thrown leftwards is turned away from it.
TEST(GravityPitTest, AStarPassingNearTurnsByThePitsSideNotItsOwnDirection) {
    struct Case {
        float above;
        bool leftwards;
        int turn;  // +1 counter-clockwise, -1 clockwise, 0 straight on
    };
    // The pit is 120 wide: a line 300 points from its centre passes 240 outside its edge.
    for (const Case c : {Case{300, false, 0}, Case{290, false, +1}, Case{-290, false, -1},
                         Case{-300, false, 0}, Case{290, true, +1}, Case{-290, true, -1}}) {
        SCOPED_TRACE("pit " + std::to_string(int(c.above)) + " points above the line" +
                     (c.leftwards ? ", thrown left" : ""));
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        GravityPit* pit = pitOf(world);
        ASSERT_TRUE(pit);
        ASSERT_EQ(pit->contentSize().width, 120);
        // Thrown left from far enough right that the pit stands inside the level.
        if (c.leftwards) play.placeAt(vorn::Vec2(1800, play.body().getMiddlePosition().y));
        const vorn::Vec2 middle = play.body().getMiddlePosition();
        const float ahead = c.leftwards ? -1000 : 1000;
        pit->setPosition(middle.x + ahead / 2, middle.y + c.above);
        // Kept to be looked at after the level has let go of it.
        const vorn::RefPtr<Bullet> star = throwToward(world, vorn::Vec2(middle.x + ahead, middle.y));
        ASSERT_TRUE(star);
        const float thrown = star->angle;
        float lowest = 0, highest = 0;
        for (int frame = 0; frame < 60 && inFlight(world, star.get()); ++frame) {
            play.step();
            lowest = std::min(lowest, star->angle - thrown);
            highest = std::max(highest, star->angle - thrown);
        }
        EXPECT_EQ(highest > 0, c.turn > 0) << "highest " << highest;
        EXPECT_EQ(lowest < 0, c.turn < 0) << "lowest " << lowest;
        EXPECT_TRUE(star->isVisible());
        // At most 240 - 230 = 10 degrees a second for the 3 or so frames within reach.
        EXPECT_LT(highest - lowest, 1.0f);
    }
}

// Thrown toward a point 80 below the pit's centre, to pass about 17 outside its edge: the pull turns it up
// into the pit, which swallows it; a straight flight would have missed.
TEST(GravityPitTest, AStarBentIntoThePitIsSwallowedAndTakenOutOfTheFlight) {
    struct Case {
        float belowCentre;
    };
    for (const Case c : {Case{0}, Case{80}}) {
        SCOPED_TRACE(std::to_string(int(c.belowCentre)) + " below the centre");
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        GravityPit* pit = pitOf(world);
        ASSERT_TRUE(pit);
        const vorn::Vec2 centre = pit->position();
        const vorn::Vec2 from = play.body().getMiddlePosition();
        const vorn::Vec2 aim(centre.x, centre.y - c.belowCentre);
        Bullet* star = throwToward(world, aim);
        ASSERT_TRUE(star);
        // Kept to be looked at once the level has let go of it.
        const vorn::RefPtr<Bullet> kept(star);
        const float thrownAt = star->angle;
        // How near the straight line comes to the centre.
        const vorn::Vec2 along = (aim - from) * (1 / aim.distance(from));
        const vorn::Vec2 off = centre - from;
        const float straightMiss = std::abs(off.x * along.y - off.y * along.x);
        if (c.belowCentre > 0) {
            EXPECT_GT(straightMiss, pit->contentSize().width / 2) << "thrown to miss";
        }
        int frames = 0;
        while (frames < 60 && inFlight(world, star)) {
            play.step();
            ++frames;
        }
        EXPECT_LT(frames, 60) << "never swallowed";
        EXPECT_FALSE(star->isVisible());
        EXPECT_EQ(star->parent(), nullptr) << "taken out of the level";
        EXPECT_LT(star->position().x, centre.x + pit->contentSize().width / 2) << "went no further";
        if (c.belowCentre > 0) {
            EXPECT_GT(star->angle, thrownAt) << "turned up, toward the pit";
        }
        EXPECT_EQ(world.damage, 0);
    }
}

// A star anywhere at all, even further than whole points can count (the star check takes such stars out,
// but the pits run before it in the frame): no turn, and no overflow.
TEST(GravityPitTest, AStarBeyondAnyLevelIsLeftAlone) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    GravityPit* pit = pitOf(world);
    ASSERT_TRUE(pit);
    Bullet* star = putStar(world, vorn::Vec2(4e9f, -4e9f), 90);
    pit->updateGravityPit(1.0f / 60);
    EXPECT_EQ(star->angle, 90);
    EXPECT_TRUE(star->isVisible());
}

}  // namespace
