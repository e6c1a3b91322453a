/*
 * Checks the helpers that cast a ray against the level's floors and walls. They read static
 * segment lists on GameLayer together with two counts on the current layer, so the fixture
 * installs a layer and build fills lists and counts in step. The yes-or-no tests come first, then
 * the limits set by the counts and by having no layer, then the two helpers that return the point
 * where a ray stops. Those two give back the ray's far end when nothing is hit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/GameLayer.h"
#include "game/util/Utilities.h"

using vorn::Vec2;

namespace {

// A world layer made current with the given terrain, as a level parse leaves it.
class Terrain : public ::testing::Test {
  protected:
    // GameLayer::layer is a plain pointer here; the fixture's own reference is what keeps the
    // layer alive for the test.
    void SetUp() override {
        layer = vorn::make<GameLayer>();
        GameLayer::layer = layer.get();
    }
    // The pointer is cleared while the layer still exists, as the fixture lets go of it only
    // afterwards. The lists are static, so leftover segments would otherwise reach the next test.
    void TearDown() override {
        GameLayer::layer = nullptr;
        GameLayer::physicHoritontal.clear();
        GameLayer::physicVertical.clear();
    }
    // Takes the lists by value, so they can be moved into place while the tables they came from
    // stay whole. Lists and counts have to be set together, because the helpers look no further
    // than the counts.
    void build(std::vector<Segment> floors, std::vector<Segment> walls) {
        GameLayer::physicHoritontal = std::move(floors);
        GameLayer::physicVertical = std::move(walls);
        layer->horizontalSegmentCount = static_cast<int>(GameLayer::physicHoritontal.size());
        layer->verticalSegmentCount = static_cast<int>(GameLayer::physicVertical.size());
    }
    static void expectPoint(Vec2 got, Vec2 expected) {
        EXPECT_FLOAT_EQ(got.x, expected.x);
        EXPECT_FLOAT_EQ(got.y, expected.y);
    }

    vorn::RefPtr<GameLayer> layer;
};

const Segment kFloor{0, 100, 500, 100};
// Stands at x 300 from y 400 down to 0 and so crosses the floor at (300, 100). The ray named
// "through both" meets the wall at y 125 and the floor at about x 333.
const Segment kWall{300, 400, 300, 0};

TEST_F(Terrain, WallTestsLookOnlyAtTheirOwnList) {
    build({kFloor}, {kWall});
    struct Case {
        const char* name;
        Vec2 from, to;
        bool horizontal, vertical;
    } cases[] = {
        {"down through the floor", {50, 200}, {50, 50}, true, false},
        {"across the wall", {200, 300}, {400, 300}, false, true},
        {"through both", {200, 200}, {400, 50}, true, true},
        {"above everything", {0, 450}, {500, 450}, false, false},
        {"ending on the floor", {50, 200}, {50, 100}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utilities::raycastHitWallTestHorizontal(c.from, c.to), c.horizontal);
        EXPECT_EQ(Utilities::raycastHitWallTestVertical(c.from, c.to), c.vertical);
        // The combined test must agree with the two separate ones on each ray.
        EXPECT_EQ(Utilities::raycastHitWallTest(c.from, c.to), c.horizontal || c.vertical);
    }
}

TEST_F(Terrain, OnlyTheCountedSegmentsExistAndNoLayerMeansNoTerrain) {
    build({kFloor, Segment{0, 20, 500, 20}}, {kWall});
    layer->horizontalSegmentCount = 1;  // the second floor is left over from an earlier level
    // The ray from y 50 to 0 passes only the second floor, at y 20, which the count of 1 hides.
    EXPECT_FALSE(Utilities::raycastHitWallTest({50, 50}, {50, 0}));
    expectPoint(Utilities::rayCastHitPositionTest({50, 50}, {50, 0}), {50, 0});
    expectPoint(Utilities::rayCastHitPositionTestALL({50, 50}, {50, 0}), {50, 0});
    layer->horizontalSegmentCount = 99;  // more than there are: only what exists is read
    EXPECT_TRUE(Utilities::raycastHitWallTest({50, 50}, {50, 0}));

    GameLayer::layer = nullptr;
    // The lists are still filled and this ray would cross the floor at y 100, so the missing layer
    // alone makes the answer false.
    EXPECT_FALSE(Utilities::raycastHitWallTest({50, 200}, {50, 0}));
    expectPoint(Utilities::rayCastHitPositionTest({50, 200}, {50, 0}), {50, 0});
    expectPoint(Utilities::rayCastHitPositionTestALL({50, 200}, {50, 0}), {50, 0});
}

// An upright ray is tested against the floors and a level one against the walls. The slanted ray
// crosses a floor and a wall at (250, 50), yet gets its far end back.
TEST_F(Terrain, AxisRaysStopAtTheNearestSegmentByTruncatedDistance) {
    struct Case {
        const char* name;
        std::vector<Segment> floors, walls;
        Vec2 from, to, expected;
    } cases[] = {
        // 10.4 and 10.6 below both truncate to 10: the one listed first wins.
        {"tie, 10.6 listed first",
         {{0, 89.4f, 100, 89.4f}, {0, 89.6f, 100, 89.6f}},
         {},
         {50, 100},
         {50, 0},
         {50, 89.4f}},
        {"tie, 10.4 listed first",
         {{0, 89.6f, 100, 89.6f}, {0, 89.4f, 100, 89.4f}},
         {},
         {50, 100},
         {50, 0},
         {50, 89.6f}},
        {"nearer listed second", {{0, 20, 100, 20}, {0, 70, 100, 70}}, {}, {50, 100}, {50, 0}, {50, 70}},
        {"upward ray", {{0, 300, 100, 300}, {0, 150, 100, 150}}, {}, {50, 100}, {50, 400}, {50, 150}},
        {"nothing crossed", {{0, 300, 100, 300}}, {}, {50, 100}, {50, 0}, {50, 0}},
        {"horizontal ray, walls",
         {},
         {{250, 100, 250, 0}, {180, 100, 180, 0}},
         {100, 50},
         {400, 50},
         {180, 50}},
        {"horizontal ray ignores floors", {{0, 50, 500, 50}}, {}, {100, 50}, {400, 60}, {400, 60}},
        {"slanted ray examines nothing",
         {{0, 50, 500, 50}},
         {{250, 100, 250, 0}},
         {100, 100},
         {400, 0},
         {400, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row replaces the terrain of the row before, counts included.
        build(c.floors, c.walls);
        expectPoint(Utilities::rayCastHitPositionTest(c.from, c.to), c.expected);
    }
}

TEST_F(Terrain, AnyRayFindsTheNearestCrossingButNotOneAtTheOrigin) {
    // The ray falls 200 over a width of 100, so it reaches y 100 at x 60 and the lower floor, at y
    // 40, only at x 90.
    build({{0, 100, 500, 100}, {0, 40, 500, 40}}, {{60, 400, 60, 0}});
    // From (10, 200) to (110, 0): the floor at 100 is crossed at x 60, where the wall is too; the
    // floor comes first in the walk, and the wall's equal distance does not replace it.
    expectPoint(Utilities::rayCastHitPositionTestALL({10, 200}, {110, 0}), {60, 100});
    expectPoint(Utilities::rayCastHitPositionTestALL({10, 200}, {10, 300}), {10, 300});

    // A floor through the origin: its crossing there counts as none, so the farther floor is found.
    build({{-100, 0, 100, 0}, {-100, -50, 100, -50}}, {});
    // The point (0, 0) is also what get_line_intersection returns for no crossing, so a floor met
    // exactly there is passed over and the one at -50 is the result.
    expectPoint(Utilities::rayCastHitPositionTestALL({0, 50}, {0, -100}), {0, -50});
}

}  // namespace
