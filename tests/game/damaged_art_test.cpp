// Art that lacks frames a level names: the level still plays on the floors it describes.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/support/GameScenario.h"

namespace {

// Counts lines, not occurrences: a line holding the needle twice adds one.
int linesContaining(const std::string& needle) {
    const auto lines = vorn::logHistory();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(needle) != std::string::npos;
    }));
}

TEST(DamagedArtTest, ATerrainTileWithoutItsFrameKeepsItsSizeForItsEdgesAndIsLoggedOnce) {
    vorn::setLogEcho(false);
    // Starts from an empty history, so the exact counts below cover this test's lines alone.
    vorn::clearLogHistory();
    GameScenario game;
    // Three tiles of a frame the art does not have, side by side, solid on top, under the start.
    const std::string level = game.writeFile("missing_frame.vornlevel", R"({"pieces": [
[1, 0, 0, 0, "it_character.png", 162, 200, 0, 0, 0, 0, []],
[2, 0, 0, 0, "gr_no_such_tile.png", 126, 126, 0, 1, 0, 1, []],
[3, 0, 0, 0, "gr_no_such_tile.png", 162, 126, 0, 0, 0, 1, []],
[4, 0, 0, 0, "gr_no_such_tile.png", 198, 126, 0, 0, 1, 1, []],
[5, 0, 0, 0, "it_end.png", 1386, 144, 0, 0, 0, 0, []]
]})");
    ASSERT_TRUE(game.startLevel(level));
    const auto& floors = GameLayer::physicHoritontal;
    for (float x : {126.0f, 162.0f, 198.0f}) {
        // A 36-point tile reaches 18 points each way from its middle: the one at 126 spans x 108
        // to 144, where the next begins, and its top lies at 126 + 18 = 144. All are whole
        // numbers, so exact float comparison works.
        const bool found = std::any_of(floors.begin(), floors.end(), [&](const Segment& s) {
            return s.x1 == x - 18 && s.x2 == x + 18 && s.y1 == 144 && s.y2 == 144;
        });
        EXPECT_TRUE(found) << "no 36-point floor on the tile at " << x;
    }
    // Three tiles name the missing frame, yet one line is expected, so a report per tile would
    // fail here.
    EXPECT_EQ(linesContaining("no terrain frame \"gr_no_such_tile.png\""), 1);
    EXPECT_EQ(linesContaining("no sprite frame"), 0) << "the tile's own line says it all";
    // Time for the character, placed at y 200, to come down and rest before its footing is
    // checked.
    game.stepSeconds(1.5f);
    ASSERT_TRUE(game.world());
    EXPECT_TRUE(game.world()->character->onGround) << "the character stands on the tiles";
    EXPECT_GT(game.world()->character->position().y, 144) << "on the tiles, not on the ground line below";
    vorn::setLogEcho(true);
}

}  // namespace
