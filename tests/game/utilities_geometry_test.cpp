/*
 * Checks the geometry helpers with tables of inputs and expected results: whether two segments
 * cross, whether a segment meets a rectangle, where two segments cross, the angle from one point
 * to another, and how the 960 by 640 design area is fitted into a window. Each table is run
 * through one loop that names the failing row or shows its values. Only the last test changes
 * shared state, the director's window size and content scale, and it resets the director when
 * done.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "game/util/Utilities.h"

using vorn::Rect;
using vorn::Vec2;

namespace {

// One segment runs from p1 to p2 and the other from p3 to p4. Both segment tests below share this
// layout.
struct SegmentCase {
    const char* name;
    Vec2 p1, p2, p3, p4;
    bool crosses;
};

// Sharing a single point counts as crossing, but segments on one line do not cross even where they
// overlap. The zero-length segment at (3, 3) gives false although it lies on the other's diagonal.
TEST(UtilitiesGeometry, LineIntersectsLineCountsTouchingButNotCollinearSegments) {
    const SegmentCase cases[] = {
        {"plain cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"meeting only at an end point", {0, 0}, {5, 5}, {5, 5}, {10, 0}, true},
        {"end point on the other's middle", {5, 0}, {5, 5}, {0, 5}, {10, 5}, true},
        {"collinear and overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
        {"would cross if longer", {0, 0}, {4, 4}, {0, 10}, {10, 0}, false},
        {"beyond the other's end", {0, 0}, {10, 10}, {20, 0}, {11, 9}, false},
        {"zero-length segment", {3, 3}, {3, 3}, {0, 0}, {10, 10}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::LineIntersectsLine(c.p1, c.p2, c.p3, c.p4), c.crosses) << c.name;
        // The answer must not depend on which segment is passed first, so each row is asked both
        // ways.
        EXPECT_EQ(Utilities::LineIntersectsLine(c.p3, c.p4, c.p1, c.p2), c.crosses) << c.name << " (swapped)";
    }
}

TEST(UtilitiesGeometry, LineIntersectsLineDecidesNearTouchesInSinglePrecision) {
    // A segment ending (to a tenth) on another: single precision answers these the other way round
    // from double precision.
    const SegmentCase cases[] = {
        {"counted in single precision", {89.2f, 13.6f}, {51.9f, 61.5f}, {92.6f, 94.7f}, {11.2f, 28.3f}, true},
        {"missed in single precision", {15.7f, 26.3f}, {74.9f, 11.4f}, {61.5f, 22.8f}, {88.3f, 0}, false},
    };
    // Asked only in the listed order, since rounding in such close cases may change with the order
    // of the operands.
    for (const auto& c : cases)
        EXPECT_EQ(Utilities::LineIntersectsLine(c.p1, c.p2, c.p3, c.p4), c.crosses) << c.name;
}

// The border belongs to the rectangle. A segment wholly inside crosses no edge and a single point
// crosses nothing by the rule above, so testing the four edges alone would miss both.
TEST(UtilitiesGeometry, LineIntersectsRectMeetsEdgesAndInsides) {
    const Rect box(10, 20, 30, 40);  // x 10..40, y 20..60
    struct Case {
        const char* name;
        Vec2 p1, p2;
        bool meets;
    } cases[] = {
        {"wholly inside", {15, 30}, {35, 50}, true},
        {"a point on the border", {10, 20}, {10, 20}, true},
        {"crossing the bottom edge", {20, 0}, {20, 30}, true},
        {"crossing left to right", {0, 40}, {50, 40}, true},
        {"passing beside", {0, 0}, {0, 100}, false},
        {"passing above", {0, 61}, {50, 61}, false},
        {"along the top edge", {0, 60}, {50, 60}, true},  // the side edges are crossed at their ends
        {"ending just short", {0, 40}, {9.9f, 40}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::LineIntersectsRect(c.p1, c.p2, box), c.meets) << c.name;
}

// The origin doubles as the answer for no crossing, so a caller cannot tell a real crossing at (0,
// 0) from none. In the last row the first segment falls from y 8 to -8 and is met a quarter of the
// way along: 8 - 0.25 * 16 = 4.
TEST(UtilitiesGeometry, GetLineIntersectionGivesTheCrossingOrTheOrigin) {
    struct Case {
        const char* name;
        float p[8];
        Vec2 expected;
    } cases[] = {
        {"cross", {0, 0, 10, 10, 0, 10, 10, 0}, {5, 5}},
        {"touching end points", {0, 0, 4, 0, 4, 0, 4, 9}, {4, 0}},
        {"no crossing", {0, 0, 1, 1, 5, 0, 5, 9}, {0, 0}},
        {"parallel", {0, 0, 10, 0, 0, 2, 10, 2}, {0, 0}},
        {"collinear", {0, 0, 10, 0, 5, 0, 15, 0}, {0, 0}},
        {"along the first segment", {2, 8, 2, -8, -1, 4, 9, 4}, {2, 4}},
    };
    for (const auto& c : cases) {
        Vec2 got =
            Utilities::get_line_intersection(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7]);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
    }
}

TEST(UtilitiesGeometry, AngleUsesTheShortPiAndRunsFromMinus180To180) {
    // Dividing by 3.1416, slightly more than pi, makes angles come out a little small: a quarter
    // turn is about 89.9998 degrees and a half turn about 179.9996.
    const double scale = 180 / static_cast<double>(3.1416f);
    struct Case {
        Vec2 a, b;
        float expected;
    } cases[] = {
        {{0, 0}, {10, 0}, 0.0f},
        {{0, 0}, {0, 10}, static_cast<float>(1.5707963267948966 * scale)},
        {{5, 5}, {5, -5}, static_cast<float>(-1.5707963267948966 * scale)},
        {{0, 0}, {-10, 0}, static_cast<float>(3.141592653589793 * scale)},
        {{1, 1}, {2, 2}, static_cast<float>(0.7853981633974483 * scale)},
    };
    // The first point is the centre and the second is seen from it: from (5, 5) to (5, -5) points
    // straight down, about -90 degrees.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Utilities::angleBetweenPointsAndOrigin(c.a, c.b), c.expected);
    float up = Utilities::angleBetweenPointsAndOrigin({0, 0}, {0, 10});
    // The tolerance is smaller than the gap of 0.0002 to 90, so a result computed with a more
    // exact pi fails here.
    EXPECT_NEAR(up, 89.9998f, 0.00005f);
    EXPECT_LT(up, 90.0f);
}

// The scale is the smaller of the two pixel ratios, and the space left over is halved. For
// 1024x768 that is 1024 / 960, the area becomes 682.67 high, and half of the remaining 85.33 is
// 42.67. At content scale 2 a 568x320 window has 1136x640 pixels, and the margin of 88 pixels is
// given as 44.
TEST(UtilitiesGeometry, TheDesignAreaFitsWholeAndCentred) {
    struct Case {
        float width, height, contentScale;
        float scale;
        Vec2 position;
    } cases[] = {
        {960, 640, 1, 1, {0, 0}},
        {1136, 640, 1, 1, {88, 0}},
        {1024, 768, 1, 1024.0f / 960, {0, 42.666668f}},
        {480, 320, 2, 1, {0, 0}},
        {568, 320, 2, 1, {44, 0}},
        {2000, 640, 1, 1, {520, 0}},
        {960, 1000, 1, 1, {0, 180}},
    };
    auto& director = vorn::Director::get();
    for (const auto& c : cases) {
        director.setWindowSize({c.width, c.height});
        director.setContentScale(c.contentScale);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.contentScale);
        EXPECT_FLOAT_EQ(Utilities::getScaleNeededForInnerLayer(), c.scale);
        Vec2 p = Utilities::getLayerPositionForInnerLayer();
        EXPECT_FLOAT_EQ(p.x, c.position.x);
        EXPECT_FLOAT_EQ(p.y, c.position.y);
    }
    // Without this the last row's window size and content scale would carry over into later tests.
    vorn::Director::reset();
}

}  // namespace
