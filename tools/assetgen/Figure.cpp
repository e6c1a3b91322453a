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
        t["jump_up"] = make({50, 54, 6, 140, 10, 122, 30, 28, 78, 8, 45, -95});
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
    const int steps = 12;
    Pt left[steps + 1], right[steps + 1];
    for (int i = 0; i <= steps; ++i) {
        double t = i / double(steps);
        double ripple = std::sin(wave + t * 5.5) * 5 * t;
        Pt c{root.x + d.x * length * t + n.x * ripple, root.y + d.y * length * t + n.y * ripple};
        // Cloth widens a little where it leaves the knot, then thins to the cut end.
        double w = width * (0.8 + 0.5 * std::sin(std::min(t * 2.2, 1.0) * M_PI / 2) - 0.55 * t) / 2;
        left[i] = {c.x + n.x * w, c.y + n.y * w};
        right[i] = {c.x - n.x * w, c.y - n.y * w};
    }
    auto path = [&](cairo_t* c) {
        cairo_move_to(c, left[0].x, left[0].y);
        for (int i = 1; i <= steps; ++i) cairo_line_to(c, left[i].x, left[i].y);
        // A notched end, like cloth cut at an angle.
        Pt notch{(left[steps].x + right[steps].x) / 2 + d.x * 4,
                 (left[steps].y + right[steps].y) / 2 + d.y * 4};
        Pt tip{right[steps].x + d.x * 6, right[steps].y + d.y * 6};
        cairo_line_to(c, notch.x, notch.y);
        cairo_line_to(c, tip.x, tip.y);
        for (int i = steps; i >= 0; --i) cairo_line_to(c, right[i].x, right[i].y);
        cairo_close_path(c);
    };
    flat(cr, path, st.scarf, st.inkWidth, st.ink);
    // The folds: a shadowed underside where the ripple turns the cloth away, one bright stripe on top.
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (int i = 0; i <= steps; ++i) {
        Pt m{right[i].x * 0.62 + left[i].x * 0.38, right[i].y * 0.62 + left[i].y * 0.38};
        if (i == 0)
            cairo_move_to(cr, m.x, m.y);
        else
            cairo_line_to(cr, m.x, m.y);
    }
    for (int i = steps; i >= 0; --i) cairo_line_to(cr, right[i].x - n.x * 3, right[i].y - n.y * 3);
    cairo_close_path(cr);
    setColor(cr, darker(st.scarf, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    for (int i = 1; i < steps - 1; ++i) {
        Pt m{left[i].x * 0.75 + right[i].x * 0.25, left[i].y * 0.75 + right[i].y * 0.25};
        if (i == 1)
            cairo_move_to(cr, m.x, m.y);
        else
            cairo_line_to(cr, m.x, m.y);
    }
    setColor(cr, alpha(lighter(st.scarf, 0.45), 0.85));
    cairo_set_line_width(cr, 1.4 * st.size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A band of cloth wound round a limb at `at` (0 root .. 1 end of the segment), square to it.
void wrap(cairo_t* cr, Pt from, Pt to, double at, double width, Rgba tone, double size) {
    double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    if (len < 1e-6) return;
    Pt n{-dy / len * width / 2, dx / len * width / 2};
    setColor(cr, tone);
    cairo_set_line_width(cr, 1.3 * size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (double t : {at, at + 2.6 * size / len}) {
        Pt c{from.x + dx * t, from.y + dy * t};
        cairo_move_to(cr, c.x - n.x, c.y - n.y);
        cairo_line_to(cr, c.x + n.x, c.y + n.y);
    }
    cairo_stroke(cr);
}

void drawLimb(cairo_t* cr, Pt root, const Limb& l, double len1, double len2, double w, bool arm, Rgba color,
              const FigureStyle& st) {
    const double s = st.size;
    Pt joint = along(root, l.upper, len1);
    double lower = arm ? l.upper + l.bend : l.upper - l.bend;
    Pt end = along(joint, lower, len2);
    // Arms end in a fist a little wider than the wrist; legs in a split-toe boot whose sole lies square
    // to the shin, heel behind the ankle and toe forward.
    Pt heel = along(end, lower - 90, 2.5 * s), toe = along(end, lower + 90, 10 * s);
    auto path = [&](cairo_t* c) {
        limb(c, root, joint, w * 1.05, w * 0.8, (arm ? 0.9 : 1.3) * s * st.bulk);
        limb(c, joint, end, w * 0.8, w * 0.62, (arm ? 0.8 : 1.4) * s * st.bulk);
        if (arm) {
            ellipse(c, end.x, end.y, w * 0.62, w * 0.58);
        } else {
            limb(c, heel, toe, w * 0.78, w * 0.5);
        }
    };
    // One silhouette for the whole limb: its outline goes under the fill, so the joints do not show
    // as seams.
    shaded(cr, path, color, 1.6 * s, -st.inkWidth * 0.75);
    // Ninjas bind their forearms and shins.
    if (st.hood) wrap(cr, joint, end, arm ? 0.62 : 0.7, w * 0.68, darker(color, 0.35), s);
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
    Pt shoulderN{neck.x + 1.5 * s, neck.y + 4 * s}, shoulderF{neck.x - 2.5 * s, neck.y + 4 * s};
    double headR = 11.5 * s * st.headScale;
    Pt head = along(neck, 180 - pose.lean - pose.headTilt, headR * 0.95);

    // Torso axes: `up` from the hips to the neck, `back` square to it, away from the facing side.
    const double length = torso + pose.breath;
    const Pt up{(neck.x - hip.x) / length, (neck.y - hip.y) / length}, back{up.y, -up.x};
    auto at = [&](double t, double k) {
        return Pt{hip.x + up.x * length * t + back.x * k, hip.y + up.y * length * t + back.y * k};
    };
    const Pt knot = at(0.93, 7 * s);
    if (st.scarfOn) {
        scarfTail(cr, knot, pose.scarf + 8, pose.wave, 40 * s, 11 * s, st);
        scarfTail(cr, {knot.x, knot.y + 1}, pose.scarf - 8, pose.wave + 1.7, 31 * s, 9.5 * s, st);
    }
    Rgba far = darker(st.body, 0.18);
    drawLimb(cr, shoulderF, pose.armFar, upperArm, foreArm, limbW * 0.9, true, far, st);
    drawLimb(cr, {hip.x - 2 * s, hip.y}, pose.legFar, thigh, shin, limbW * 1.1, false, far, st);
    // Torso: hips, a narrower waist and a chest that is fuller in front, rounded into the shoulders.
    const double hw = 8.5 * s * st.bulk, sw = 10 * s * st.bulk;
    auto torsoPath = [&](cairo_t* c) {
        auto move = [&](Pt p) { cairo_move_to(c, p.x, p.y); };
        auto curve = [&](Pt p1, Pt p2, Pt p3) { cairo_curve_to(c, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y); };
        move(at(0, -hw));
        curve(at(0.3, -hw * 0.86), at(0.58, -sw * 1.1), at(0.84, -sw * 1.05));
        curve(at(1.0, -sw), at(1.08, -sw * 0.5), at(1.08, 0));
        curve(at(1.08, sw * 0.5), at(1.0, sw * 0.95), at(0.84, sw * 0.95));
        curve(at(0.58, sw * 0.95), at(0.3, hw * 0.86), at(0, hw));
        curve(at(-0.2, hw), at(-0.2, -hw), at(0, -hw));
        cairo_close_path(c);
    };
    shaded(cr, torsoPath, st.body, 2.5 * s, st.inkWidth);
    cairo_save(cr);
    cairo_new_path(cr);
    torsoPath(cr);
    cairo_clip(cr);
    if (st.hood) {
        // The crossed front of the jacket, a fold from the collar down to the belt.
        Pt c0 = at(0.95, -sw * 0.7), c1 = at(0.55, -sw * 0.1), c2 = at(0.2, sw * 0.2);
        cairo_move_to(cr, c0.x, c0.y);
        cairo_curve_to(cr, c1.x, c1.y, c1.x, c1.y, c2.x, c2.y);
        setColor(cr, darker(st.body, 0.45));
        cairo_set_line_width(cr, 1.4 * s);
        cairo_stroke(cr);
    }
    // Belt: the scarf's cloth wound round the waist, following the body's outline.
    Pt b0 = at(0.1, -2 * sw), b1 = at(0.1, 2 * sw), b2 = at(0.1 + 5 * s / length, 2 * sw),
       b3 = at(0.1 + 5 * s / length, -2 * sw);
    polygon(cr, {b0, b1, b2, b3});
    setColor(cr, darker(st.scarf, 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    // ...knotted at the back, its two short ends hanging, on the figures that wear the scarf.
    Pt beltKnot = at(0.1 + 2.5 * s / length, hw);
    if (st.scarfOn) {
        for (double turn : {25.0, -5.0})
            flat(
                cr,
                [&](cairo_t* c) {
                    Pt end = along(beltKnot, -pose.lean - 40 + turn - pose.scarf * 0.2, 9 * s);
                    limb(c, beltKnot, end, 3.6 * s, 2.4 * s);
                },
                darker(st.scarf, 0.25), st.inkWidth * 0.6, st.ink);
        flat(
            cr, [&](cairo_t* c) { ellipse(c, beltKnot.x, beltKnot.y, 2.6 * s, 2.6 * s); },
            darker(st.scarf, 0.15), st.inkWidth * 0.6, st.ink);
    }
    if (st.hood) {
        // The hood's tied ends stick out behind the head and lift with the scarf.
        Pt tie = {head.x - pose.look * headR * 0.85, head.y - headR * 0.1};
        for (double turn : {12.0, -16.0})
            flat(
                cr,
                [&](cairo_t* c) {
                    double a = (pose.scarf * 0.6 + turn) * kDeg;
                    Pt end{tie.x - pose.look * std::cos(a) * 9 * s, tie.y - std::sin(a) * 9 * s};
                    limb(c, tie, end, 4.5 * s, 2.2 * s);
                },
                darker(st.body, 0.1), st.inkWidth, st.ink);
    }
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
        // The hood's seam over the crown, down to the back of the slit.
        cairo_new_path(cr);
        cairo_arc(cr, head.x - pose.look * headR * 0.35, head.y + headR * 0.1, headR * 0.75,
                  pose.look > 0 ? M_PI * 1.15 : M_PI * 1.55, pose.look > 0 ? M_PI * 1.45 : M_PI * 1.85);
        setColor(cr, alpha(lighter(st.body, 0.25), 0.8));
        cairo_set_line_width(cr, 1.2 * s);
        cairo_stroke(cr);
    } else {
        flat(
            cr,
            [&](cairo_t* c) { ellipse(c, head.x + headR * 0.45, head.y - headR * 0.1, 2.2 * s, 2.2 * s); },
            st.eye, 1, st.ink);
    }
    if (st.scarfOn) {
        // The scarf wound thickly round the neck, tilted with the body, knotted at the back.
        cairo_save(cr);
        Pt collar = at(0.98, 0);
        cairo_translate(cr, collar.x, collar.y);
        cairo_rotate(cr, pose.lean * kDeg);
        shaded(
            cr, [&](cairo_t* c) { roundRect(c, -10.5 * s, -4.5 * s, 20 * s, 9 * s, 4.5 * s); }, st.scarf,
            1.8 * s, st.inkWidth);
        setColor(cr, darker(st.scarf, 0.35));
        cairo_set_line_width(cr, 1.1 * s);
        cairo_move_to(cr, -7 * s, 0.5 * s);
        cairo_curve_to(cr, -2 * s, 2 * s, 3 * s, 2 * s, 7 * s, 0);
        cairo_stroke(cr);
        cairo_restore(cr);
        flat(
            cr, [&](cairo_t* c) { ellipse(c, knot.x, knot.y, 3.6 * s, 3.2 * s); }, darker(st.scarf, 0.1),
            st.inkWidth, st.ink);
    }
    drawLimb(cr, {hip.x + 2 * s, hip.y}, pose.legNear, thigh, shin, limbW * 1.1, false, st.nearLimb, st);
    drawLimb(cr, shoulderN, pose.armNear, upperArm, foreArm, limbW * 0.9, true, st.nearLimb, st);
    cairo_restore(cr);
}

}  // namespace assetgen
