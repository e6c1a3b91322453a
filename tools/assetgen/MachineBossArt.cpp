// Looks of the saw machine: its tracked hull with the jewel, the saw, the gun turret and the wreck.
#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/BossKit.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// A tread belt with its lugs; the wheels inside are drawn by `roadWheel`.
void treadBelt(cairo_t* cr, double x, double y, double w, double h) {
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, x, y, w, h, h / 2); }, kIron, 4);
    setColor(cr, kInk);
    for (double lx = x + h / 2; lx < x + w - h / 2; lx += 14) {
        cairo_rectangle(cr, lx, y - 1, 7, 4);
        cairo_rectangle(cr, lx + 7, y + h - 3, 7, 4);
    }
    cairo_fill(cr);
}

void roadWheel(cairo_t* cr, double cx, double cy, double r) {
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, r, r); }, kHullDark, 3);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, r * 0.45, r * 0.45); }, kHull, 1.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, 2, 2); }, kInk, 0);
}

// The end housings carry the saw's axle or the jewel, which swap ends, so both are the same socket.
void endSocket(cairo_t* cr, double cx, double cy, bool broken) {
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, cx - 20, cy - 44, 40, 88, 10); },
        broken ? mix(kHullDark, kSoot, 0.5) : kHullDark, 4);
    hazardBand(cr, cx - 16, cy - 40, 32, 8, broken ? 0.6 : 0);
    hazardBand(cr, cx - 16, cy + 32, 32, 8, broken ? 0.6 : 0);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, 27, 27); }, kIron, 2.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, 20, 20); }, hex("#0E1216"), 2);
    if (!broken) glow(cr, cx, cy, 20, alpha(hex("#3EF2FF"), 0.35));
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + M_PI / 6;
        flat(
            cr, [&](cairo_t* c) { ellipse(c, cx + std::cos(a) * 23.5, cy + std::sin(a) * 23.5, 1.8, 1.8); },
            lighter(kIron, 0.4), 0);
    }
}

// The armoured hull of the saw machine: treads under a riveted skirt, a chamfered deck with vents,
// stacks and lamps, and a socket at each end. The turret parts and the saw are separate sprites laid
// over its middle and its ends.
void machineHull(cairo_t* cr, double W, double H) {
    for (double sx : {W * 0.3, W * 0.7}) {  // exhaust stacks behind the deck
        shaded(
            cr, [&](cairo_t* c) { roundRect(c, sx - 8, 4, 16, 24, 3); }, kIron, 3);
        flat(
            cr, [&](cairo_t* c) { roundRect(c, sx - 11, 1, 22, 7, 2); }, kHullDark, 2);
    }
    treadBelt(cr, 30, H - 48, W - 60, 46);
    for (double wx : {54.0, W - 54})  // drive sprockets at the ends, road wheels between
        roadWheel(cr, wx, H - 25, 17);
    for (int i = 0; i < 6; ++i) roadWheel(cr, 98 + i * (W - 196) / 5, H - 22, 13);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.16, 56}, {W * 0.21, 12}, {W * 0.79, 12}, {W * 0.84, 56}});
        },
        kHull, 5);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{34, 54}, {W - 34, 54}, {W - 30, 116}, {30, 116}});
        },
        kHullDark, 6);
    hazardBand(cr, 44, 100, W - 88, 12);
    setColor(cr, darker(kHullDark, 0.35));  // plate seams of the skirt
    cairo_set_line_width(cr, 2);
    for (double sx : {W * 0.24, W * 0.36, W * 0.64, W * 0.76}) {
        cairo_move_to(cr, sx, 56);
        cairo_line_to(cr, sx, 98);
    }
    cairo_move_to(cr, W * 0.28, 20);
    cairo_line_to(cr, W * 0.26, 54);
    cairo_move_to(cr, W * 0.72, 20);
    cairo_line_to(cr, W * 0.74, 54);
    cairo_stroke(cr);
    rivets(cr, {44, 61}, {W - 44, 61}, 17, kHullDark);
    rivets(cr, {44, 93}, {W - 44, 93}, 17, kHullDark);
    rivets(cr, {W * 0.23, 19}, {W * 0.77, 19}, 11, kHull);
    vents(cr, W * 0.31, 27, 4, 6, 18);
    vents(cr, W * 0.6, 27, 4, 6, 18);
    for (double lx : {W * 0.235, W * 0.765}) {
        glow(cr, lx, 38, 14, alpha(kLamp, 0.7));
        flat(
            cr, [&](cairo_t* c) { ellipse(c, lx, 38, 5, 5); }, lighter(kLamp, 0.3), 2);
    }
    Rng rng(std::string("machine hull"));
    for (int i = 0; i < 7; ++i) {  // rust weeping from the rivet rows
        double x = rng.uniform(60, W - 60), y = rng.range(0, 1) ? 63 : 95;
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x - 1.5, y, 3, rng.uniform(4, 9), 1.5); }, alpha(kRust, 0.8),
            0);
    }
    endSocket(cr, 22, H / 2, false);
    endSocket(cr, W - 22, H / 2, false);
}

// The turret: a toothed slewing ring, the barrel turning about its centre, and the cap over the pivot.
void turretRing(cairo_t* cr, double W) {
    double c0 = W / 2;
    shaded(
        cr, [&](cairo_t* c) { star(c, c0, c0, c0 - 2, c0 - 6, 18, 0); }, kHullDark, 3);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, c0, c0, c0 - 7, c0 - 7); }, kHull, 4);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        flat(
            cr,
            [&](cairo_t* c) {
                ellipse(c, c0 + std::cos(a) * (c0 - 12), c0 + std::sin(a) * (c0 - 12), 2.2, 2.2);
            },
            lighter(kHull, 0.4), 1);
    }
    flat(
        cr, [&](cairo_t* c) { ellipse(c, c0, c0, c0 - 17, c0 - 17); }, hex("#15191E"), 2);
    glow(cr, c0, c0, c0 - 17, alpha(kLamp, 0.5));
}

// Points along +x from the pivot at the centre; the breech behind the pivot balances it.
void turretGun(cairo_t* cr, double W, double H) {
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, W * 0.24, 1, W * 0.4, H - 2, 5); }, kHullDark, 3);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, W * 0.6, H * 0.22, W * 0.3, H * 0.56, 2); }, kHull, 2);
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, W * 0.72, H * 0.2, 4, H * 0.6); }, kIron, 1.5);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, W * 0.86, 2, W * 0.14 - 1, H - 4, 2); }, kIron, 2);
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, W - 4, H * 0.38, 3, H * 0.24); }, hex("#0B0E12"), 0);
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, W * 0.86 + 2, 2, 3, H - 4); }, hex("#D7263D"), 0);
}

void turretCap(cairo_t* cr, double W) {
    double c0 = W / 2;
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, c0, c0, c0 - 2, c0 - 2); }, kHazard, 3);
    shaded(
        cr, [&](cairo_t* c) { star(c, c0, c0, c0 * 0.42, c0 * 0.38, 3, 0); }, kHull, 1.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, c0, c0, 2, 2); }, kInk, 0);
}

// The same machine after the jewel broke: the hull slumped and cracked, the turret torn out, the
// deck split open and burning, a snapped tread, and smoke pouring from the breach and a stack.
void machineWreck(cairo_t* cr, double W, double H) {
    Rng rng(std::string("machine wreck"));
    Rgba hull = mix(kHull, kSoot, 0.45), skirt = mix(kHullDark, kSoot, 0.45);
    treadBelt(cr, 30, H - 30, W * 0.55 - 30, 28);
    treadBelt(cr, W * 0.58, H - 26, W * 0.42 - 30, 24);
    for (double wx : {54.0, 140.0, 190.0, W - 120, W - 54}) roadWheel(cr, wx, H - 15, 11);
    cairo_save(cr);
    cairo_translate(cr, W / 2, H);
    cairo_rotate(cr, -0.035);
    cairo_translate(cr, -W / 2, -H);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.16, 44},
                        {W * 0.2, 16},
                        {W * 0.4, 12},
                        {W * 0.44, 26},
                        {W * 0.5, 8},
                        {W * 0.56, 28},
                        {W * 0.62, 14},
                        {W * 0.8, 20},
                        {W * 0.85, 44}});
        },
        hull, 5);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{34, 42}, {W * 0.46, 46}, {W * 0.52, 40}, {W - 34, 44}, {W - 28, 86}, {30, 84}});
        },
        skirt, 5);
    hazardBand(cr, 44, 72, W - 88, 9, 0.45);
    // The torn-out turret leaves a burning breach in the middle.
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.42, 34},
                        {W * 0.47, 22},
                        {W * 0.5, 30},
                        {W * 0.55, 20},
                        {W * 0.59, 36},
                        {W * 0.56, 62},
                        {W * 0.45, 64}});
        },
        hex("#120E0C"), 2.5);
    glow(cr, W * 0.5, 46, 40, alpha(hex("#FF8A2F"), 0.75));
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.44, 60},
                        {W * 0.45, 30},
                        {W * 0.48, 44},
                        {W * 0.5, 16},
                        {W * 0.53, 42},
                        {W * 0.56, 26},
                        {W * 0.57, 60}});
        },
        hex("#FFB347"), 1.5, hex("#C2410C"));
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.47, 60}, {W * 0.49, 40}, {W * 0.5, 30}, {W * 0.52, 44}, {W * 0.54, 60}});
        },
        hex("#FFE14D"), 0);
    rivets(cr, {44, 49}, {W * 0.38, 50}, 7, skirt);
    rivets(cr, {W * 0.64, 50}, {W - 44, 50}, 7, skirt);
    vents(cr, W * 0.26, 22, 3, 6, 14);
    setColor(cr, kInk);  // cracks across the plates
    cairo_set_line_width(cr, 2);
    for (auto [x0, y0, x1, y1] :
         {std::array<double, 4>{110, 46, 124, 70}, {300, 48, 288, 66}, {330, 24, 318, 42}}) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, (x0 + x1) / 2 + 5, (y0 + y1) / 2);
        cairo_line_to(cr, x1, y1);
    }
    cairo_stroke(cr);
    endSocket(cr, 22, 62, true);
    cairo_restore(cr);
    // The far end housing has been blown off and lies tipped against the hull.
    cairo_save(cr);
    cairo_translate(cr, W - 26, H - 34);
    cairo_rotate(cr, 0.45);
    endSocket(cr, 0, 0, true);
    cairo_restore(cr);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.3, H - 4}, {W * 0.36, H - 14}, {W * 0.42, H - 8}, {W * 0.4, H - 2}});
        },
        skirt, 2);
    // The turret's barrel, thrown clear, lies on the ground in front.
    cairo_save(cr);
    cairo_translate(cr, W * 0.62, H - 24);
    cairo_rotate(cr, 0.12);
    turretGun(cr, 84, 22);
    cairo_restore(cr);
    smokePlume(cr, W * 0.5, 30, 4, rng);
    smokePlume(cr, W * 0.3, 14, 3, rng);
}

// The saw on the machine's back, seen nearly edge-on: a toothed disc spinning flat, blurred by speed.
void machineBlade(cairo_t* cr, double W, double H) {
    double cx = W / 2, cy = H / 2, rx = W / 2 - 2, ry = H / 2 - 2;
    const int teeth = 30;
    shaded(
        cr,
        [&](cairo_t* c) {
            for (int i = 0; i < teeth * 2; ++i) {
                double a = (i + (i % 2 ? 0.0 : 0.6)) * M_PI / teeth, k = i % 2 ? 0.86 : 1.0;
                double x = cx + std::cos(a) * rx * k, y = cy + std::sin(a) * ry * k;
                if (i == 0)
                    cairo_move_to(c, x, y);
                else
                    cairo_line_to(c, x, y);
            }
            cairo_close_path(c);
        },
        hex("#C3CAD3"), 3);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, rx * 0.66, ry * 0.6); }, hex("#9AA3AE"), 1.5);
    setColor(cr, alpha({1, 1, 1, 1}, 0.8));  // speed streaks over the disc's ends
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [k, a0, a1] :
         {std::array<double, 3>{0.78, 2.5, 3.5}, {0.5, 2.8, 3.6}, {0.78, -0.5, 0.5}, {0.5, -0.3, 0.5}}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx * k, ry * k);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, a0, a1);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
}

void drawMachine(cairo_t* cr, const ImageEntry& e) {
    std::string part = e.text("part");
    double W = e.width, H = e.height;
    if (part == "body")
        machineHull(cr, W, H);
    else if (part == "dead")
        machineWreck(cr, W, H);
    else if (part == "jewel") {
        glow(cr, W / 2, H / 2, W / 2, alpha(hex("#3EF2FF"), 0.6));
        shaded(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{W / 2, 3}, {W - 4, H / 2}, {W / 2, H - 3}, {4, H / 2}});
            },
            hex("#3EF2FF"), 4);
        flat(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{W / 2, 10}, {W / 2 + 8, H / 2}, {W / 2, H / 2 - 4}});
            },
            hex("#FFFFFF"), 0);
    } else if (part == "blade")
        machineBlade(cr, W, H);
    else if (part == "gun_circle")
        turretRing(cr, W);
    else if (part == "gun")
        turretGun(cr, W, H);
    else
        turretCap(cr, W);
}

const bool registered = registerLook("machine", drawMachine);

}  // namespace
}  // namespace assetgen
