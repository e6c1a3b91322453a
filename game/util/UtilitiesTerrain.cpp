// Ray tests against the terrain's collision segments of the current world layer. Each is a linear walk
// in list order: the order decides ties, and a level holds at most a few hundred segments.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "game/core/GameLayer.h"
#include "game/util/Utilities.h"

using vorn::Vec2;

namespace {

// The segments the current layer counts as built (none without a layer), never past the array's end.
struct Segments {
    const Segment* begin;
    const Segment* end;
};

Segments listed(const std::vector<Segment>& all, int GameLayer::*count) {
    GameLayer* layer = GameLayer::getLayer();
    int n = layer ? std::clamp(layer->*count, 0, static_cast<int>(all.size())) : 0;
    return {all.data(), all.data() + n};
}

Segments horizontals() {
    return listed(GameLayer::physicHoritontal, &GameLayer::horizontalSegmentCount);
}

Segments verticals() {
    return listed(GameLayer::physicVertical, &GameLayer::verticalSegmentCount);
}

bool crossesAny(Segments segments, Vec2 from, Vec2 to) {
    for (const Segment* s = segments.begin; s != segments.end; ++s)
        if (Utilities::LineIntersectsLine(from, to, Vec2(s->x1, s->y1), Vec2(s->x2, s->y2))) return true;
    return false;
}

// The distance truncated towards zero before its absolute value is taken, as whole points.
int truncatedDistance(float d) {
    // 2^31 is exact in a float, unlike INT_MAX: every float strictly inside converts to an int.
    constexpr float kIntRange = 2147483648.0f;
    if (!(d > -kIntRange && d < kIntRange)) return INT_MAX;  // beyond any level; also NaN
    return std::abs(static_cast<int>(d));
}

}  // namespace

bool Utilities::raycastHitWallTestHorizontal(Vec2 from, Vec2 to) {
    return crossesAny(horizontals(), from, to);
}

bool Utilities::raycastHitWallTestVertical(Vec2 from, Vec2 to) {
    return crossesAny(verticals(), from, to);
}

bool Utilities::raycastHitWallTest(Vec2 from, Vec2 to) {
    return raycastHitWallTestHorizontal(from, to) || raycastHitWallTestVertical(from, to);
}

Vec2 Utilities::rayCastHitPositionTest(Vec2 from, Vec2 to) {
    Vec2 result = to;
    // Along the ray's axis, the nearest crossed segment's first coordinate on that axis.
    auto nearest = [&](Segments list, float Vec2::*axis, float Segment::*first) {
        for (const Segment* s = list.begin; s != list.end; ++s) {
            if (!LineIntersectsLine(from, to, Vec2(s->x1, s->y1), Vec2(s->x2, s->y2))) continue;
            if (truncatedDistance(s->*first - from.*axis) < truncatedDistance(result.*axis - from.*axis))
                result.*axis = s->*first;
        }
    };
    if (from.x == to.x)
        nearest(horizontals(), &Vec2::y, &Segment::y1);
    else if (from.y == to.y)
        nearest(verticals(), &Vec2::x, &Segment::x1);
    return result;
}

Vec2 Utilities::rayCastHitPositionTestALL(Vec2 from, Vec2 to) {
    Vec2 result = to;
    for (Segments list : {horizontals(), verticals()}) {
        for (const Segment* s = list.begin; s != list.end; ++s) {
            Vec2 p = get_line_intersection(from.x, from.y, to.x, to.y, s->x1, s->y1, s->x2, s->y2);
            if (p != Vec2(0, 0) && from.distance(p) < from.distance(result)) result = p;
        }
    }
    return result;
}
