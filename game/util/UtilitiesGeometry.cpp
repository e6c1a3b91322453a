// Segment and rectangle tests, direction angles and fitting the design area to the screen. All in single
// precision, in the order of operations the game's hit tests were tuned with.

#include <cmath>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "game/util/Utilities.h"

using vorn::Rect;
using vorn::Vec2;

// Already set here, so the fitting functions have a non-zero size to divide by even before
// initUtilities has run.
vorn::Size Utilities::designSize{960, 640};

bool Utilities::LineIntersectsLine(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    // The cross product of the two directions. It is 0 for parallel segments and also when either
    // segment has no length, so a single point never touches anything here.
    float d = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
    if (d == 0) return false;
    // r and s are the crossing's fractions along p1-p2 and p3-p4. For (0,0)-(4,0) and
    // (2,-1)-(2,3), d is 16, r is 8/16 = 0.5 and s is 4/16 = 0.25, so they cross.
    float r = ((p1.y - p3.y) * (p4.x - p3.x) - (p1.x - p3.x) * (p4.y - p3.y)) / d;
    float s = ((p1.y - p3.y) * (p2.x - p1.x) - (p1.x - p3.x) * (p2.y - p1.y)) / d;
    return r >= 0 && r <= 1 && s >= 0 && s <= 1;
}

bool Utilities::LineIntersectsRect(Vec2 p1, Vec2 p2, const Rect& rect) {
    float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // The four edges come first; the containment test at the end catches a segment lying wholly
    // inside, which crosses no edge.
    return LineIntersectsLine(p1, p2, Vec2(x, y), Vec2(x + w, y)) ||
           LineIntersectsLine(p1, p2, Vec2(x + w, y), Vec2(x + w, y + h)) ||
           LineIntersectsLine(p1, p2, Vec2(x + w, y + h), Vec2(x, y + h)) ||
           LineIntersectsLine(p1, p2, Vec2(x, y + h), Vec2(x, y)) ||
           (rect.containsPoint(p1) && rect.containsPoint(p2));
}

Vec2 Utilities::get_line_intersection(float p0x, float p0y, float p1x, float p1y, float p2x, float p2y,
                                      float p3x, float p3y) {
    float s1x = p1x - p0x, s1y = p1y - p0y;
    float s2x = p3x - p2x, s2y = p3y - p2y;
    float den = -s2x * s1y + s1x * s2y;
    // Parallel segments: the divisions below would only give infinities or NaN, which fail the tests.
    if (den == 0) return Vec2(0, 0);
    // Here s is the fraction along p2-p3 and t the one along p0-p1; the point is computed from t.
    float s = (-s1y * (p0x - p2x) + s1x * (p0y - p2y)) / den;
    float t = (s2x * (p0y - p2y) - s2y * (p0x - p2x)) / den;
    if (s >= 0 && s <= 1 && t >= 0 && t <= 1) return Vec2(p0x + t * s1x, p0y + t * s1y);
    return Vec2(0, 0);
}

float Utilities::angleBetweenPointsAndOrigin(Vec2 a, Vec2 b) {
    // Two equal points give 0. Straight up gives about 89.9998 rather than 90, because of the
    // rounded pi.
    double radians = std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x));
    return static_cast<float>(radians * 180 / static_cast<double>(3.1416f));
}

namespace {

struct Fit {
    // The scales that would fill the window's width and height, and the content scale already
    // multiplied into both.
    float sx, sy, f;
    Vec2 window;
};

Fit fitToWindow() {
    auto& director = vorn::Director::get();
    vorn::Size window = director.windowSize();
    float f = director.contentScale();
    return {window.width * f / Utilities::designSize.width, window.height * f / Utilities::designSize.height,
            f, Vec2(window.width, window.height)};
}

}  // namespace

float Utilities::getScaleNeededForInnerLayer() {
    Fit fit = fitToWindow();
    // The smaller scale keeps both sides inside the window. A 1136 by 640 window at content scale
    // 1 gives 1.183 and 1, so 1 is used.
    return fit.sx <= fit.sy ? fit.sx : fit.sy;
}

void Utilities::fitToDesignArea(vorn::Node* layer) {
    // The position below is worked out for the (0, 0) corner, so scaling has to leave that corner
    // in place.
    layer->setAnchorPoint(Vec2(0, 0));
    layer->setScale(getScaleNeededForInnerLayer());
    layer->setPosition(getLayerPositionForInnerLayer());
}

Vec2 Utilities::getLayerPositionForInnerLayer() {
    Fit fit = fitToWindow();
    // Dividing by the content scale returns to window units. In the 1136 by 640 example, (1136 -
    // 960) / 2 leaves 88 on either side.
    if (fit.sx > fit.sy) return Vec2((fit.window.x - designSize.width * fit.sy / fit.f) / 2, 0);
    return Vec2(0, (fit.window.y - designSize.height * fit.sx / fit.f) / 2);
}
