#pragma once
// The property tweens: move, rotate, scale, fade and tint, each "to" a value and (where it means
// something) "by" an amount.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/actions/Tween.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace vorn {

namespace tween {

struct Position {
    using Value = Vec2;
    using Param = Vec2;
    static Vec2 get(const Node& n) { return n.position(); }
    static void set(Node& n, Vec2 v) { n.setPosition(v); }
};
struct PositionTo : Position {
    static TweenSpan<Vec2> span(Vec2 now, Vec2 goal) { return {now, goal}; }
};
struct PositionBy : Position {
    static TweenSpan<Vec2> span(Vec2 now, Vec2 by) { return {now, now + by}; }
};

struct Rotation {
    using Value = float;
    using Param = float;
    static float get(const Node& n) { return n.rotation(); }
    static void set(Node& n, float degrees) { n.setRotation(degrees); }
};
// The shorter way round, ending exactly on the goal angle: the start is taken as the equivalent
// angle within half a turn of the goal.
struct RotationTo : Rotation {
    static TweenSpan<float> span(float now, float goal) {
        return {goal - std::remainder(goal - now, 360.0f), goal};
    }
};
struct RotationBy : Rotation {
    static TweenSpan<float> span(float now, float by) { return {now, now + by}; }
};

// A scale factor for both axes, or one for each.
struct ScaleFactor {
    float x, y;
    ScaleFactor(float s) : x(s), y(s) {}
    ScaleFactor(float sx, float sy) : x(sx), y(sy) {}
};
struct Scale {
    using Value = Vec2;
    using Param = ScaleFactor;
    static Vec2 get(const Node& n) { return {n.scaleX(), n.scaleY()}; }
    static void set(Node& n, Vec2 s) {
        if (s.x == s.y) {
            n.setScale(s.x);
        } else {
            n.setScaleX(s.x);
            n.setScaleY(s.y);
        }
    }
};
struct ScaleTo : Scale {
    static TweenSpan<Vec2> span(Vec2 now, ScaleFactor goal) { return {now, {goal.x, goal.y}}; }
};
struct ScaleBy : Scale {
    static TweenSpan<Vec2> span(Vec2 now, ScaleFactor by) { return {now, {now.x * by.x, now.y * by.y}}; }
};

// Rounded, not truncated: a step that lands a hair short of a whole value must not show one less.
inline uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

struct OpacityTo {
    using Value = float;
    using Param = float;
    static float get(const Node& n) { return n.opacity(); }
    static void set(Node& n, float v) { n.setOpacity(toByte(v)); }
    static TweenSpan<float> span(float now, float goal) { return {now, std::clamp(goal, 0.0f, 255.0f)}; }
};

// Colour channels interpolated as floats and rounded when set.
struct Rgb {
    float r = 0, g = 0, b = 0;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};
struct ColorTo {
    using Value = Rgb;
    using Param = Color3B;
    static Rgb get(const Node& n) {
        Color3B c = n.color();
        return {float(c.r), float(c.g), float(c.b)};
    }
    static void set(Node& n, Rgb c) { n.setColor({toByte(c.r), toByte(c.g), toByte(c.b)}); }
    static TweenSpan<Rgb> span(Rgb now, Color3B goal) {
        return {now, {float(goal.r), float(goal.g), float(goal.b)}};
    }
};

}  // namespace tween

using MoveTo = Tween<tween::PositionTo>;
using MoveBy = Tween<tween::PositionBy>;
using RotateTo = Tween<tween::RotationTo>;
using RotateBy = Tween<tween::RotationBy>;
// Scale-by multiplies the scale at the start.
using ScaleTo = Tween<tween::ScaleTo>;
using ScaleBy = Tween<tween::ScaleBy>;
// Opacity 0..255 from the opacity at the start.
using FadeTo = Tween<tween::OpacityTo>;
using TintTo = Tween<tween::ColorTo>;

// To full opacity and to none, from wherever the opacity is at the start.
struct FadeIn {
    static RefPtr<FadeTo> create(float duration) { return FadeTo::create(duration, 255.0f); }
};
struct FadeOut {
    static RefPtr<FadeTo> create(float duration) { return FadeTo::create(duration, 0.0f); }
};

}  // namespace vorn
