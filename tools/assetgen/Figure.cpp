#include "tools/assetgen/Figure.h"

#include <cmath>
#include <map>

namespace assetgen {
namespace {

constexpr double kDeg = M_PI / 180.0;

Pt along(Pt from, double angleFromDown, double length) {
    return {from.x + std::sin(angleFromDown * kDeg) * length,
            from.y + std::cos(angleFromDown * kDeg) * length};
}

Pose stand() {
    Pose p;
    p.lean = 3;
    p.armNear = {-10, 22};
    p.armFar = {10, 28};
    p.legNear = {7, 5};
    p.legFar = {-7, 5};
    return p;
}

Pose make(std::initializer_list<double> v) {
    // hipX hipY lean armN armNb armF armFb legN legNb legF legFb scarf
    const double* a = v.begin();
    Pose p;
    p.hipX = a[0];
    p.hipY = a[1];
    p.lean = a[2];
    p.armNear = {a[3], a[4]};
    p.armFar = {a[5], a[6]};
    p.legNear = {a[7], a[8]};
    p.legFar = {a[9], a[10]};
    p.scarf = a[11];
    return p;
}

const std::map<std::string, Pose>& poses() {
    static const std::map<std::string, Pose> table = [] {
        std::map<std::string, Pose> t;
        Pose s = stand();
        t["idle_1"] = s;
        Pose g = s;  // a glance back over the shoulder
        g.look = -1;
        g.headTilt = -6;
        g.scarf = -60;
        t["idle_2"] = g;
        Pose g2 = g;  // ...and a tug at the scarf
        g2.armFar = {60, 95};
        g2.headTilt = -10;
        g2.wave = 1.5;
        t["idle_3"] = g2;
        for (int i = 1; i <= 3; ++i) {  // breathing in, three steps
            Pose b = s;
            b.breath = i * 1.2;
            b.armNear = {-10 - i * 1.5, 22.0 + i * 2};
            b.armFar = {10.0 + i, 28.0 + i * 2};
            b.scarf = -70 + i * 4;
            b.wave = i * 0.7;
            t["idle_" + std::to_string(i + 3)] = b;
        }
        t["jump_up"] = make({50, 54, 6, 150, 25, 132, 35, 28, 78, 8, 45, -95});
        Pose f1 = make({50, 56, 2, 125, -15, 100, -20, 22, 35, -18, 25, 80});
        t["fall_1"] = f1;
        Pose f2 = make({50, 56, 0, 115, -5, 110, -30, 16, 45, -10, 15, 86});
        f2.wave = 2.2;
        t["fall_2"] = f2;
        t["side_jump"] = make({48, 58, 18, 70, 25, -45, 30, 82, 8, -28, 55, 12});
        t["wall_kick_1"] = make({44, 68, -22, 30, 70, -20, 60, 105, 105, 95, 115, 40});
        t["wall_kick_2"] = make({42, 64, -28, 10, 60, -40, 50, 100, 60, 92, 75, 25});
        t["wall_kick_3"] = make({38, 60, -34, -20, 40, -60, 40, 96, 15, 88, 30, 10});
        t["wall_kick_4"] = make({36, 58, -30, -60, 30, -85, 30, 70, 10, 60, 35, 0});
        t["wall_slide"] = make({47, 62, 8, 128, 8, 40, 60, 62, 75, 8, 20, 75});
        t["land"] = make({50, 76, 28, 35, 45, -25, 50, 62, 118, 38, 105, -45});
        Pose th = make({50, 60, 12, 92, 2, -45, 55, 24, 14, -22, 12, 18});
        th.headTilt = 4;
        t["throw"] = th;
        Pose jp = make({50, 57, 4, 60, 40, 40, 50, 8, 20, -6, 18, -40});
        t["jetpack"] = jp;
        Pose web = make({50, 60, 0, 160, 10, 170, 10, 4, 6, -4, 6, -80});
        t["in_web"] = web;
        Pose sh1 = make({50, 60, -6, 120, -30, -120, 30, 30, 10, -30, 10, 60});
        sh1.headTilt = -15;
        t["shock_1"] = sh1;
        Pose sh2 = make({50, 58, 6, 100, 40, -100, -40, 20, 30, -20, 30, 100});
        sh2.headTilt = 12;
        sh2.wave = 2;
        t["shock_2"] = sh2;
        for (int i = 1; i <= 8; ++i) t["run_" + std::to_string(i)] = runPose((i - 1) / 8.0);
        return t;
    }();
    return table;
}

void scarfTail(cairo_t* cr, Pt root, double dir, double wave, double length, double width,
               const FigureStyle& st) {
    // Tails stream away from the facing side (-x); `dir` turns them up or down.
    double a = dir * kDeg;
    Pt d{-std::cos(a), -std::sin(a)};
    Pt n{-d.y, d.x};
    const int steps = 10;
    Pt left[steps + 1], right[steps + 1];
    for (int i = 0; i <= steps; ++i) {
        double t = i / double(steps);
        double ripple = std::sin(wave + t * 5.5) * 4 * t;
        Pt c{root.x + d.x * length * t + n.x * ripple, root.y + d.y * length * t + n.y * ripple};
        double w = width * (1 - 0.55 * t) / 2;
        left[i] = {c.x + n.x * w, c.y + n.y * w};
        right[i] = {c.x - n.x * w, c.y - n.y * w};
    }
    auto path = [&](cairo_t* c) {
        cairo_move_to(c, left[0].x, left[0].y);
        for (int i = 1; i <= steps; ++i) cairo_line_to(c, left[i].x, left[i].y);
        // A notched end, like cloth cut at an angle.
        Pt tip{(left[steps].x + right[steps].x) / 2 - d.x * 3,
               (left[steps].y + right[steps].y) / 2 - d.y * 3};
        cairo_line_to(c, tip.x, tip.y);
        for (int i = steps; i >= 0; --i) cairo_line_to(c, right[i].x, right[i].y);
        cairo_close_path(c);
    };
    flat(cr, path, st.scarf, st.inkWidth, st.ink);
    // One highlight stripe along the tail.
    cairo_new_path(cr);
    cairo_move_to(cr, left[1].x * 0.7 + right[1].x * 0.3, left[1].y * 0.7 + right[1].y * 0.3);
    for (int i = 2; i < steps; ++i)
        cairo_line_to(cr, left[i].x * 0.7 + right[i].x * 0.3, left[i].y * 0.7 + right[i].y * 0.3);
    setColor(cr, alpha(lighter(st.scarf, 0.4), 0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void drawLimb(cairo_t* cr, Pt root, const Limb& l, double len1, double len2, double w, bool arm, Rgba color,
              const FigureStyle& st, bool foot) {
    Pt joint = along(root, l.upper, len1);
    double lower = arm ? l.upper + l.bend : l.upper - l.bend;
    Pt end = along(joint, lower, len2);
    auto path = [&](cairo_t* c) {
        limb(c, root, joint, w, w * 0.85);
        limb(c, joint, end, w * 0.85, w * 0.7);
        if (foot) {
            // The foot points forward from the ankle, square to the shin.
            Pt toe = along(end, lower + 90, 9 * st.size);
            limb(c, end, toe, w * 0.7, w * 0.55);
        } else {
            ellipse(c, end.x, end.y, w * 0.55, w * 0.55);
        }
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shaded(cr, path, color, 1.6 * st.size, st.inkWidth);
}

}  // namespace

Pose heroPose(const std::string& name) {
    auto it = poses().find(name);
    return it == poses().end() ? stand() : it->second;
}

Pose runPose(double phase) {
    double p = phase * 2 * M_PI;
    Pose r;
    r.hipY = 60 - 3.5 * std::fabs(std::sin(p));
    r.lean = 14;
    r.legNear = {40 * std::sin(p) + 5, 22 + 48 * (0.5 - 0.5 * std::cos(p + 0.9))};
    r.legFar = {-40 * std::sin(p) + 5, 22 + 48 * (0.5 + 0.5 * std::cos(p + 0.9))};
    r.armNear = {-45 * std::sin(p) + 5, 75};
    r.armFar = {45 * std::sin(p) + 5, 75};
    r.scarf = 8 + 6 * std::sin(2 * p);
    r.wave = p * 2;
    return r;
}

void drawFigure(cairo_t* cr, const Pose& pose, const FigureStyle& st) {
    const double s = st.size;
    const double torso = 30 * s, upperArm = 16 * s, foreArm = 15 * s, thigh = 22 * s, shin = 21 * s;
    const double limbW = 9 * s * st.bulk;
    cairo_save(cr);
    if (pose.rotate != 0) {
        // Falls turn about the feet.
        cairo_translate(cr, pose.hipX, 103);
        cairo_rotate(cr, pose.rotate * kDeg);
        cairo_translate(cr, -pose.hipX, -103);
    }
    Pt hip{pose.hipX, pose.hipY};
    Pt neck = along(hip, 180 - pose.lean, torso + pose.breath);
    neck = {neck.x, neck.y};
    Pt shoulderN{neck.x + 1.5 * s, neck.y + 4 * s}, shoulderF{neck.x - 2.5 * s, neck.y + 4 * s};
    double headR = 11.5 * s * st.headScale;
    Pt head = along(neck, 180 - pose.lean - pose.headTilt, headR * 0.95);

    if (st.scarfOn) {
        scarfTail(cr, {neck.x - 2, neck.y + 1}, pose.scarf + 8, pose.wave, 36 * s, 8 * s, st);
        scarfTail(cr, {neck.x - 2, neck.y + 2}, pose.scarf - 6, pose.wave + 1.7, 28 * s, 7 * s, st);
    }
    Rgba far = darker(st.body, 0.18);
    drawLimb(cr, shoulderF, pose.armFar, upperArm, foreArm, limbW * 0.9, true, far, st, false);
    drawLimb(cr, {hip.x - 2 * s, hip.y}, pose.legFar, thigh, shin, limbW * 1.1, false, far, st, true);
    // Torso: a tapered body from the hips to the shoulders.
    auto torsoPath = [&](cairo_t* c) {
        double a = (180 - pose.lean) * kDeg;
        Pt side{std::cos(a), -std::sin(a)};
        double hw = 8.5 * s * st.bulk, sw = 10 * s * st.bulk;
        polygon(c, {{hip.x - side.x * hw, hip.y - side.y * hw},
                    {hip.x + side.x * hw, hip.y + side.y * hw},
                    {neck.x + side.x * sw, neck.y + side.y * sw + 3},
                    {neck.x - side.x * sw, neck.y - side.y * sw + 3}});
        ellipse(c, hip.x, hip.y, hw + 0.5, 5 * s);
    };
    shaded(cr, torsoPath, st.body, 2.5 * s, st.inkWidth);
    // Belt: the scarf's cloth knotted at the waist.
    Pt beltA = along(hip, 180 - pose.lean, 3 * s);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, beltA.x, beltA.y, 9 * s * st.bulk, 2.6 * s); },
        darker(st.scarf, 0.25), st.inkWidth * 0.75, st.ink);
    // Head.
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, head.x, head.y, headR, headR * 1.02); }, st.body, 2.5 * s,
        st.inkWidth);
    if (st.hood) {
        // The eye slit, on the side the figure looks to.
        double ex = head.x + pose.look * headR * 0.38, ey = head.y - headR * 0.05;
        flat(
            cr,
            [&](cairo_t* c) { roundRect(c, ex - headR * 0.55, ey - 2.3 * s, headR * 1.1, 4.6 * s, 2.2 * s); },
            darker(st.body, 0.45), 0);
        flat(
            cr,
            [&](cairo_t* c) {
                roundRect(c, ex - headR * 0.42, ey - 1.3 * s, headR * 0.84, 2.8 * s, 1.4 * s);
            },
            st.eye, 0);
    } else {
        flat(
            cr,
            [&](cairo_t* c) { ellipse(c, head.x + headR * 0.45, head.y - headR * 0.1, 2.2 * s, 2.2 * s); },
            st.eye, 1, st.ink);
    }
    if (st.scarfOn) {
        // The scarf wound round the neck.
        flat(
            cr, [&](cairo_t* c) { roundRect(c, neck.x - 9 * s, neck.y - 1 * s, 17 * s, 7 * s, 3 * s); },
            st.scarf, st.inkWidth, st.ink);
    }
    drawLimb(cr, {hip.x + 2 * s, hip.y}, pose.legNear, thigh, shin, limbW * 1.1, false, st.nearLimb, st,
             true);
    drawLimb(cr, shoulderN, pose.armNear, upperArm, foreArm, limbW * 0.9, true, st.nearLimb, st, false);
    cairo_restore(cr);
}

}  // namespace assetgen
