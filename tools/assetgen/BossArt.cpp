// Looks of the bosses: the two dragons and their fire, the saw machine with its jewel and gun, the
// serpent with its holes and controller plaque, the fire lord, the tunnel and the giant spider.
#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// An eye crossed shut, corner to corner of the box from `a` to `b`.
void crossedEye(cairo_t* cr, Pt a, Pt b) {
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_move_to(cr, b.x, a.y);
    cairo_line_to(cr, a.x, b.y);
    cairo_stroke(cr);
}

// The dragon slain: on its side, neck stretched out along the ground, a wing crumpled over its back
// and the tail curling away. Faces left like the living one.
void deadDragon(cairo_t* cr, double W, double H, Rgba body, Rgba belly, Rgba wing) {
    double ground = H - 6;
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, W * 0.72, H * 0.62);
            cairo_curve_to(c, W * 0.84, H * 0.5, W * 0.9, H * 0.78, W * 0.97, H * 0.5);
            cairo_line_to(c, W * 0.95, H * 0.7);
            cairo_curve_to(c, W * 0.88, H * 0.95, W * 0.82, H * 0.8, W * 0.72, H * 0.86);
            cairo_close_path(c);
        },
        body, 4);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.95, H * 0.44}, {W, H * 0.3}, {W * 0.99, H * 0.56}, {W * 0.95, H * 0.62}});
        },
        wing, 2);
    for (double lx : {0.44, 0.68})  // limp legs with their claws
        shaded(
            cr,
            [&](cairo_t* c) {
                limb(c, {W * lx, H * 0.78}, {W * lx - 20, ground - 4}, 20, 12);
            },
            body, 3);
    for (int i = 0; i < 6; ++i) {  // spines along the back
        double x = W * (0.4 + i * 0.06), y = H * 0.4 + std::abs(i - 2.5) * 4;
        flat(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{x - 8, y + 6}, {x + 2, y - 12}, {x + 8, y + 6}});
            },
            belly, 2);
    }
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.56, H * 0.66, W * 0.25, H * 0.27); }, body, 6);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.56, H * 0.83, W * 0.19, H * 0.1); }, belly, 2);
    setColor(cr, darker(belly, 0.3));
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 6; ++i) {  // belly plates
        double x = W * (0.37 + i * 0.063);
        cairo_move_to(cr, x, H * 0.75);
        cairo_line_to(cr, x - 3, H * 0.92);
    }
    cairo_stroke(cr);
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.36, H * 0.7}, {W * 0.17, H * 0.8}, 34, 24);
        },
        body, 4);
    // The head lies on its cheek, jaw slack and tongue out, the eye crossed shut.
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.2, H * 0.64},
                        {W * 0.07, H * 0.7},
                        {W * 0.01, H * 0.82},
                        {W * 0.03, ground},
                        {W * 0.18, ground},
                        {W * 0.23, H * 0.86}});
        },
        body, 4);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.17, H * 0.66}, {W * 0.25, H * 0.42}, {W * 0.22, H * 0.68}});
        },
        belly, 2);
    flat(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, W * 0.03, H * 0.9);
            cairo_curve_to(c, W * -0.01, H * 0.95, W * 0.01, ground, W * 0.05, ground);
            cairo_line_to(c, W * 0.06, H * 0.9);
            cairo_close_path(c);
        },
        hex("#E05A7A"), 1.5);
    crossedEye(cr, {W * 0.1, H * 0.72}, {W * 0.135, H * 0.8});
    // A wing crumpled over the back, its membrane sagging between the finger bones.
    Pt root{W * 0.46, H * 0.5};
    Pt tips[4] = {{W * 0.58, H * 0.08}, {W * 0.68, H * 0.18}, {W * 0.76, H * 0.34}, {W * 0.78, H * 0.56}};
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, root.x, root.y);
            cairo_line_to(c, tips[0].x, tips[0].y);
            for (int i = 1; i < 4; ++i) {
                Pt m{(tips[i - 1].x + tips[i].x) / 2 - 6, (tips[i - 1].y + tips[i].y) / 2 + 4};
                cairo_curve_to(c, m.x, m.y, m.x, m.y, tips[i].x, tips[i].y);
            }
            cairo_curve_to(c, W * 0.66, H * 0.62, W * 0.56, H * 0.6, root.x, root.y);
            cairo_close_path(c);
        },
        wing, 5);
    setColor(cr, darker(wing, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Pt& t : tips) {
        cairo_move_to(cr, root.x, root.y);
        cairo_line_to(cr, t.x, t.y);
    }
    cairo_stroke(cr);
}

void drawDragon(cairo_t* cr, const ImageEntry& e) {
    int kind = e.integer("kind");
    std::string frame = e.text("frame", "1");
    double W = e.width, H = e.height;
    Rgba body = kind == 0 ? hex("#3F8F4A") : hex("#A8262F");
    Rgba belly = kind == 0 ? hex("#C9D98A") : hex("#F2B46B");
    Rgba wing = kind == 0 ? hex("#2F6B3A") : hex("#6E1820");
    if (frame == "body") {
        deadDragon(cr, W, H, body, belly, wing);
        return;
    }
    bool falling = frame == "falling";
    bool up = frame == "2";
    cairo_save(cr);
    if (falling) {
        cairo_translate(cr, W / 2, H / 2);
        cairo_rotate(cr, 0.5);
        cairo_translate(cr, -W / 2, -H / 2);
    }
    // Faces left (it fires to the left): head on the left, tail to the right.
    auto wingPath = [&](double tipY) {
        return [=](cairo_t* c) {
            cairo_move_to(c, W * 0.45, H * 0.48);
            cairo_line_to(c, W * 0.62, tipY);
            cairo_line_to(c, W * 0.78, tipY + 20);
            cairo_curve_to(c, W * 0.8, H * 0.4, W * 0.7, H * 0.5, W * 0.66, H * 0.55);
            cairo_close_path(c);
        };
    };
    shaded(cr, wingPath(up ? H * 0.02 : H * 0.3), darker(wing, 0.15), 5);
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, W * 0.7, H * 0.6);
            cairo_curve_to(c, W * 0.85, H * 0.62, W * 0.92, H * 0.45, W - 4, H * 0.3);
            cairo_line_to(c, W * 0.9, H * 0.56);
            cairo_curve_to(c, W * 0.86, H * 0.7, W * 0.78, H * 0.72, W * 0.66, H * 0.7);
            cairo_close_path(c);
        },
        body, 4);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.52, H * 0.6, W * 0.22, H * 0.18); }, body, 6);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.5, H * 0.67, W * 0.15, H * 0.09); }, belly, 2);
    for (double lx : {0.42, 0.6})
        shaded(
            cr,
            [&](cairo_t* c) {
                limb(c, {W * lx, H * 0.72}, {W * lx - 8, H * 0.9}, 16, 10);
            },
            body, 3);
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.36, H * 0.55}, {W * 0.2, H * 0.38}, 30, 22);
        },
        body, 4);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.26, H * 0.3},
                        {W * 0.06, H * 0.36},
                        {W * 0.02, H * 0.44},
                        {W * 0.1, H * 0.5},
                        {W * 0.24, H * 0.48}});
        },
        body, 4);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.2, H * 0.3}, {W * 0.26, H * 0.14}, {W * 0.27, H * 0.3}});
        },
        belly, 2);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.14, H * 0.37, 5, 4); }, hex("#FFE14D"), 1.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.13, H * 0.37, 1.5, 3); }, kInk, 0);
    shaded(cr, wingPath(up ? H * 0.06 : H * 0.36), wing, 5);
    if (falling) crossedEye(cr, {W * 0.11, H * 0.34}, {W * 0.17, H * 0.4});
    cairo_restore(cr);
}

void drawDragonFire(cairo_t* cr, const ImageEntry& e) {
    int kind = e.integer("kind"), f = e.integer("frame", 1);
    double W = e.width, H = e.height;
    Rgba outer = kind == 0 ? hex("#7CD94A") : hex("#FF5A1F"),
         mid = kind == 0 ? hex("#C8F56B") : hex("#FF9A2F");
    Rgba core = kind == 0 ? hex("#F4FFD0") : hex("#FFE08A");
    double grow = std::min(1.0, f / 4.0), flick = std::sin(f * 1.7) * 4;
    // The flame's head points left; its tail streams right.
    auto tongue = [&](double scale, double yoff) {
        return [=](cairo_t* c) {
            double len = W * 0.95 * grow * scale;
            cairo_move_to(c, 6, H / 2 + yoff);
            cairo_curve_to(c, 6, H * 0.1 * scale, len * 0.5, H * 0.15 + flick, len,
                           H / 2 - 6 * scale + flick);
            cairo_curve_to(c, len * 0.6, H / 2 + flick, len * 0.6, H / 2 + flick, len,
                           H / 2 + 8 * scale - flick);
            cairo_curve_to(c, len * 0.5, H * 0.85 - flick, 6, H * (1 - 0.1 * scale), 6, H / 2 + yoff);
            cairo_close_path(c);
        };
    };
    glow(cr, W * 0.3, H / 2, H * 0.8, alpha(outer, 0.4));
    flat(cr, tongue(1.0, 0), outer, 2);
    flat(cr, tongue(0.7, 0), mid, 0);
    flat(cr, tongue(0.4, 0), core, 0);
}

// The machine's palette: facility steel, hazard yellow, rust and the blue lamps of its halls.
const Rgba kHull = hex("#7D8894"), kHullDark = hex("#5A6470"), kIron = hex("#3A4048"),
           kHazard = hex("#E8B923"), kRust = hex("#8C4A2F"), kLamp = hex("#4FA3FF"), kSoot = hex("#2A2624");

// Rivet heads evenly from a to b.
void rivets(cairo_t* cr, Pt a, Pt b, int n, Rgba plate) {
    for (int i = 0; i < n; ++i) {
        double t = n == 1 ? 0.5 : double(i) / (n - 1);
        flat(
            cr, [&](cairo_t* c) { ellipse(c, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 2.2, 2.2); },
            lighter(plate, 0.35), 1);
    }
}

// Yellow and black diagonal warning stripes inside a box; `grime` darkens them towards soot.
void hazardBand(cairo_t* cr, double x, double y, double w, double h, double grime = 0) {
    hazardStripes(cr, x, y, w, h, mix(kHazard, kSoot, grime), mix(kInk, kSoot, grime), h * 1.6);
}

// Louvred vent slots.
void vents(cairo_t* cr, double x, double y, int n, double w, double h) {
    for (int i = 0; i < n; ++i)
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x + i * (w + 4), y, w, h, w / 2); }, hex("#15191E"), 1.5);
}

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

// Smoke: puffs that swell and pale as they rise from (x, y) and drift right, the oldest drawn first
// so the fresh dark smoke stays in front.
void smokePlume(cairo_t* cr, double x, double y, int puffs, Rng& rng) {
    for (int i = puffs - 1; i >= 0; --i) {
        double px = x + i * 12 + i * i * 2.5 + rng.uniform(-2, 2), py = y - i * 9, r = 8 + i * 3.5;
        shaded(
            cr, [&](cairo_t* c) { ellipse(c, px, py, r, r * 0.88); },
            mix(hex("#3E3B39"), hex("#9A9693"), double(i) / puffs), 3);
    }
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

void drawSerpentSigil(cairo_t* cr, const ImageEntry& e) {
    double W = e.width;
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 3, 3, W - 6, W - 6, 10); }, hex("#4E5660"), 4);
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0, x = 16 + t * (W - 32), y = W / 2 + std::sin(t * 2 * M_PI) * 12;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    setColor(cr, kLamp);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W - 16, W / 2, 6, 5); }, kLamp, 1.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W - 14, W / 2 - 1, 1.5, 1.5); }, hex("#FF2A2A"), 0);
}

// The serpent of the facility is a machine: armoured segments on a crawling tread, a jawed steel
// head and a tail that carries its exposed power cell, the one place a star can wound it. Segments
// sit 96 apart and overlap by their coupling collars, so any number of them join into one body, and
// the tread's lugs repeat every 16 so that they run on unbroken from one segment to the next.
const Rgba kSerpentShell = hex("#7D8894"), kSerpentPlate = hex("#5A6470"), kSerpentCore = hex("#3EF2FF");
constexpr double kSerpentLugPitch = 16;

// The coupling collar at an end of a segment, at x, spanning the body's height.
void serpentCollar(cairo_t* cr, double x, double top, double bottom) {
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, x - 7, top, 14, bottom - top, 4); }, kIron, 3);
    rivets(cr, {x, top + 8}, {x, bottom - 8}, 4, kIron);
}

void serpentSegment(cairo_t* cr, double W, double H, int frame) {
    double top = 6, bottom = H - 4;
    // The tread along the belly; it crawls one lug pitch per animation cycle.
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 0, bottom - 20, W, 18); }, kIron, 2);
    cairo_save(cr);
    cairo_rectangle(cr, 0, bottom - 20, W, 18);
    cairo_clip(cr);
    setColor(cr, hex("#1B1F25"));
    for (double x = -kSerpentLugPitch + std::fmod(frame * kSerpentLugPitch / 12, kSerpentLugPitch); x < W;
         x += kSerpentLugPitch)
        polygon(cr, {{x, bottom - 18}, {x + 7, bottom - 18}, {x + 9, bottom - 4}, {x + 2, bottom - 4}});
    cairo_fill(cr);
    cairo_restore(cr);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.36, top + 12}, {W * 0.6, 1}, {W * 0.64, top + 12}});
        },
        hex("#C3CAD3"), 2);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 8, top + 4, W - 16, bottom - top - 12, 30); }, kSerpentShell, 6);
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, 24, top + 20);
            cairo_curve_to(c, 34, top + 6, W - 34, top + 6, W - 24, top + 20);
            cairo_curve_to(c, W - 40, top + 28, 40, top + 28, 24, top + 20);
            cairo_close_path(c);
        },
        kSerpentPlate, 3);
    hazardBand(cr, 14, bottom - 32, W - 28, 10);
    // A lamp on the flank, breathing with the cycle.
    double pulse = 0.5 + 0.5 * std::sin(frame * 2 * M_PI / 12);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H * 0.46, 11, 11); }, kIron, 2);
    glow(cr, W / 2, H * 0.46, 14 + pulse * 6, alpha(kLamp, 0.5 + pulse * 0.3));
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H * 0.46, 6, 6); }, lighter(kLamp, 0.3 * pulse), 1.5);
    rivets(cr, {30, top + 30}, {30, bottom - 38}, 3, kSerpentShell);
    rivets(cr, {W - 30, top + 30}, {W - 30, bottom - 38}, 3, kSerpentShell);
    serpentCollar(cr, 4, top + 8, bottom - 2);
    serpentCollar(cr, W - 4, top + 8, bottom - 2);
}

// The tail tapers from a collar that meets the last segment to a blade at the tip (right; the game
// flips it for runs to the right), with the power cell glowing in a cage.
void serpentTail(cairo_t* cr, double W, double H, int frame) {
    double top = 6, bottom = H - 4, mid = (top + bottom) / 2;
    double pulse = 0.5 + 0.5 * std::sin(frame * 2 * M_PI / 12);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.7, mid - 6}, {W - 1, mid - 16}, {W * 0.86, mid + 4}});
        },
        hex("#C3CAD3"), 2);
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, 6, top);
            cairo_curve_to(c, W * 0.5, top + 6, W * 0.7, mid - 8, W - 6, mid + 2);
            cairo_curve_to(c, W * 0.7, mid + 12, W * 0.5, bottom - 4, 6, bottom);
            cairo_close_path(c);
        },
        kSerpentShell, 5);
    hazardBand(cr, 12, bottom - 22, W * 0.42, 9);
    glow(cr, W * 0.4, mid, 26 + pulse * 8, alpha(kSerpentCore, 0.55 + pulse * 0.3));
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.4, mid, 14, 14); }, lighter(kSerpentCore, 0.3 * pulse), 2.5);
    setColor(cr, kInk);  // the cage over the cell
    cairo_set_line_width(cr, 2.5);
    for (double dx : {-6.0, 0.0, 6.0}) {
        cairo_move_to(cr, W * 0.4 + dx, mid - 14 + std::abs(dx) * 0.4);
        cairo_line_to(cr, W * 0.4 + dx, mid + 14 - std::abs(dx) * 0.4);
    }
    cairo_stroke(cr);
    serpentCollar(cr, 4, top + 8, bottom - 2);
}

// The head faces left (the game flips it for runs to the right); the lower jaw drops open over the
// frames on a hinge by the neck. The neck collar matches the segments' so the first one joins on.
void serpentHead(cairo_t* cr, double W, double H, int frame) {
    double open = frame / 9.0 * 0.28, hingeX = W * 0.7, hingeY = H * 0.62;
    // The throat shows between the upper jaw and the dropped lower one.
    double tipX = -W * 0.6, tipY = 4;
    Pt tip{hingeX + tipX * std::cos(open) + tipY * std::sin(open),
           hingeY - tipX * std::sin(open) + tipY * std::cos(open)};
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{hingeX, hingeY - 8}, {14, H * 0.54}, tip});
        },
        hex("#5A0F14"), 2);
    glow(cr, W * 0.4, H * 0.6 + open * 30, 16 + open * 40, alpha(hex("#FF5A1F"), open * 2));
    cairo_save(cr);
    cairo_translate(cr, hingeX, hingeY);
    cairo_rotate(cr, -open);
    for (int t = 0; t < 5; ++t)
        flat(
            cr,
            [&](cairo_t* c) {
                double x = -W * 0.6 + 4 + t * 16;
                polygon(c, {{x, 6}, {x + 5, -8}, {x + 10, 6}});
            },
            hex("#E6EBF0"), 1.5);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{8, -8}, {-W * 0.62, 4}, {-W * 0.64, 14}, {-W * 0.56, 24}, {10, 30}, {W * 0.12, 12}});
        },
        kSerpentPlate, 4);
    hazardBand(cr, -W * 0.5, 12, W * 0.3, 7);
    cairo_restore(cr);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W - 6, 12},
                        {W * 0.5, 10},
                        {W * 0.22, 24},
                        {4, H * 0.46},
                        {6, H * 0.56},
                        {W * 0.74, H * 0.6},
                        {W - 6, H - 10}});
        },
        kSerpentShell, 6);
    for (int t = 0; t < 5; ++t)  // upper fangs
        flat(
            cr,
            [&](cairo_t* c) {
                double x = 14 + t * 17;
                polygon(c, {{x, H * 0.54}, {x + 6, H * 0.54 + 13 - t}, {x + 11, H * 0.55}});
            },
            hex("#E6EBF0"), 1.5);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.44, 14}, {W * 0.8, 12}, {W * 0.8, 34}, {W * 0.5, 32}});
        },
        kSerpentPlate, 3);
    // The eye: an angry red visor slit under a brow plate.
    glow(cr, W * 0.38, H * 0.34, 20, alpha(hex("#FF2A2A"), 0.6));
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.28, H * 0.3}, {W * 0.48, H * 0.32}, {W * 0.46, H * 0.4}, {W * 0.3, H * 0.38}});
        },
        hex("#FF2A2A"), 2);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c,
                    {{W * 0.24, H * 0.26}, {W * 0.52, H * 0.24}, {W * 0.5, H * 0.3}, {W * 0.27, H * 0.31}});
        },
        kIron, 2);
    vents(cr, W * 0.56, H * 0.36, 3, 5, 14);
    rivets(cr, {W * 0.2, H * 0.5}, {W * 0.7, H * 0.55}, 6, kSerpentShell);
    serpentCollar(cr, W - 6, 12, H - 10);
}

void drawSerpent(cairo_t* cr, const ImageEntry& e) {
    std::string part = e.text("part");
    int f = e.integer("frame");
    if (part == "head")
        serpentHead(cr, e.width, e.height, f);
    else if (part == "tail")
        serpentTail(cr, e.width, e.height, f);
    else
        serpentSegment(cr, e.width, e.height, f);
}

void drawHole(cairo_t* cr, const ImageEntry& e) {
    int side = e.integer("side", 1);
    bool upper = e.integer("upper");
    double W = e.width, H = e.height;
    if (upper) {
        // The arena-side rim: a riveted steel collar.
        shaded(
            cr, [&](cairo_t* c) { roundRect(c, 4, 2, W - 8, H - 4, 8); }, hex("#7D8894"), 4);
        for (int i = 0; i < 5; ++i)
            flat(
                cr, [&, i](cairo_t* c) { ellipse(c, W / 2, 16 + i * 29, 3, 3); }, hex("#C3CAD3"), 1);
        return;
    }
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 2, 2, W - 4, H - 4, 20); }, hex("#5A6470"), 5);
    double cx = side == 1 ? W * 0.58 : W * 0.42;
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, H / 2, W * 0.36, H * 0.4); }, hex("#0B0E12"), 3);
    glow(cr, cx, H / 2, W * 0.3, alpha(kLamp, 0.18));
}

void drawFireLord(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    Rgba rock = hex("#3A2A2C"), lava = hex("#FF5A1F"), ember = hex("#FFB347"), hot = hex("#FFE14D");
    glow(cr, W / 2, H * 0.45, W * 0.62, alpha(lava, 0.42));
    // A demon of cracked basalt with lava in its seams, a mane of flame and a skirt of fire; it faces
    // left to spit fire that way.
    for (int i = 0; i < 5; ++i) {  // the mane, behind the head
        double x = W * (0.36 + i * 0.08), top = H * (0.02 + (i % 2) * 0.05);
        flat(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - 14, H * 0.26);
                cairo_curve_to(c, x - 12, H * 0.14, x + 6, H * 0.12, x + 4, top);
                cairo_curve_to(c, x + 16, H * 0.12, x + 16, H * 0.2, x + 14, H * 0.26);
                cairo_close_path(c);
            },
            i % 2 ? ember : lava, 1.5);
    }
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, W * 0.3, H * 0.6);
            cairo_line_to(c, W * 0.7, H * 0.6);
            cairo_line_to(c, W * 0.86, H - 30);
            for (int i = 5; i >= 0; --i) {  // flame tongues along the hem
                double x = W * (0.14 + i * 0.144);
                cairo_curve_to(c, x + 10, H - 20, x + 4, H - 6, x, H - 2);
                cairo_curve_to(c, x - 4, H - 14, x - 12, H - 22, x - 14, H - 30);
            }
            cairo_close_path(c);
        },
        hex("#8C2A14"), 6);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.4, H * 0.62},
                        {W * 0.6, H * 0.62},
                        {W * 0.66, H - 36},
                        {W * 0.5, H - 14},
                        {W * 0.34, H - 36}});
        },
        ember, 2);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c,
                    {{W * 0.28, H * 0.38}, {W * 0.72, H * 0.38}, {W * 0.66, H * 0.64}, {W * 0.34, H * 0.64}});
        },
        rock, 6);
    glow(cr, W * 0.5, H * 0.48, 26, alpha(hot, 0.9));
    flat(
        cr, [&](cairo_t* c) { star(c, W * 0.5, H * 0.48, 11, 5, 4, 0.3); }, hot, 1.5);
    setColor(cr, lava);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [x0, y0, x1, y1] : {std::array<double, 4>{0.5, 0.52, 0.4, 0.62},
                                  {0.5, 0.52, 0.62, 0.6},
                                  {0.5, 0.44, 0.36, 0.4},
                                  {0.5, 0.44, 0.66, 0.41}}) {
        cairo_move_to(cr, W * x0, H * y0);
        cairo_line_to(cr, W * (x0 + x1) / 2 + 4, H * (y0 + y1) / 2);
        cairo_line_to(cr, W * x1, H * y1);
    }
    cairo_stroke(cr);
    // The far arm raised with a clenched fist, the near one thrust forward holding a fireball.
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.7, H * 0.42}, {W * 0.86, H * 0.3}, 24, 16, 2);
        },
        rock, 3);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.88, H * 0.27, 11, 11); }, rock, 3);
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.3, H * 0.42}, {W * 0.16, H * 0.54}, 26, 18, 2);
        },
        rock, 3);
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.16, H * 0.54}, {W * 0.08, H * 0.48}, 18, 14);
        },
        rock, 3);
    glow(cr, W * 0.07, H * 0.44, 26, alpha(ember, 0.95));
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.07, H * 0.44, 9, 9); }, hot, 1.5, lava);
    for (double sx : {0.26, 0.74})  // shoulder plates with spikes
        shaded(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{W * sx - 22, H * 0.43},
                            {W * sx - 16, H * 0.36},
                            {W * sx, H * 0.3},
                            {W * sx + 16, H * 0.36},
                            {W * sx + 22, H * 0.43}});
            },
            hex("#4A3638"), 4);
    // Horned head with a heavy jaw, burning eyes and a mouth full of fire.
    for (double side : {-1.0, 1.0})
        shaded(
            cr,
            [&](cairo_t* c) {
                double x = W * 0.5 + side * W * 0.14;
                cairo_move_to(c, x - side * 8, H * 0.24);
                cairo_curve_to(c, x + side * 26, H * 0.22, x + side * 30, H * 0.12, x + side * 22, H * 0.04);
                cairo_curve_to(c, x + side * 18, H * 0.12, x + side * 10, H * 0.17, x - side * 4, H * 0.18);
                cairo_close_path(c);
            },
            hex("#E8DCC8"), 3);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.36, H * 0.16},
                        {W * 0.64, H * 0.16},
                        {W * 0.66, H * 0.27},
                        {W * 0.58, H * 0.36},
                        {W * 0.42, H * 0.36},
                        {W * 0.34, H * 0.27}});
        },
        hex("#4A3032"), 4);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(
                c,
                {{W * 0.37, H * 0.22}, {W * 0.47, H * 0.245}, {W * 0.46, H * 0.26}, {W * 0.38, H * 0.245}});
            polygon(
                c,
                {{W * 0.53, H * 0.245}, {W * 0.63, H * 0.22}, {W * 0.62, H * 0.245}, {W * 0.54, H * 0.26}});
        },
        hot, 1.5);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, W * 0.42, H * 0.3, W * 0.16, H * 0.035, 4); }, lava, 1.5);
    for (int i = 0; i < 4; ++i)  // teeth
        flat(
            cr,
            [&](cairo_t* c) {
                double x = W * (0.435 + i * 0.04);
                polygon(c, {{x, H * 0.3}, {x + 5, H * 0.3}, {x + 2.5, H * 0.315}});
            },
            hex("#F4F1E8"), 0.8);
}

// A launch silo of the future city: an armoured tube with neon strips and a collar round its
// mouth, from which the spinning enemies come. Wrecked, the collar is torn, the neon dead and the
// mouth smoking; the outline stays the same so the swap of frames does not jump.
void drawTunnel(cairo_t* cr, const ImageEntry& e) {
    bool wrecked = e.integer("state") == 4;
    double W = e.width, H = e.height, cx = W / 2;
    Rgba panel = wrecked ? hex("#2F3440") : hex("#2E4468"), glass = wrecked ? hex("#23262B") : hex("#1B2A44");
    Rgba neon = hex("#3EF2FF"), magenta = hex("#FF3EA5");
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 12, 26, W - 24, H - 28, 6); }, panel, 8);
    for (double rx : {0.3, 0.5, 0.7}) {  // ribs between the armour panels
        setColor(cr, darker(panel, 0.35));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, W * rx, 38);
        cairo_line_to(cr, W * rx, H - 16);
        cairo_stroke(cr);
    }
    for (double by : {62.0, 104.0}) {  // clamping bands with bolts
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 10, by, W - 20, 10); }, darker(panel, 0.2), 2);
        rivets(cr, {18, by + 5}, {W - 18, by + 5}, 7, darker(panel, 0.2));
    }
    for (double nx : {28.0, W - 28}) {  // neon strips in glass channels
        flat(
            cr, [&](cairo_t* c) { roundRect(c, nx - 5, 36, 10, H - 56, 5); }, glass, 2);
        if (!wrecked) {
            glow(cr, nx, 52, 14, alpha(neon, 0.5));
            glow(cr, nx, H - 36, 14, alpha(neon, 0.5));
        }
        flat(
            cr, [&](cairo_t* c) { roundRect(c, nx - 2, 40, 4, H - 64, 2); }, wrecked ? hex("#3A3F47") : neon,
            0);
    }
    // A warning plate between the bands, a triangle with a bar in it.
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{cx, 76}, {cx + 15, 100}, {cx - 15, 100}});
        },
        wrecked ? mix(magenta, hex("#3A3F47"), 0.7) : magenta, 2);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, cx - 2, 84, 4, 9, 1); }, kInk, 0);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 4, H - 14, W - 8, 12, 3); }, darker(panel, 0.15), 3);
    // The collar and the dark mouth, lit from inside while live.
    auto collar = [&](cairo_t* c) {
        if (!wrecked) {
            roundRect(c, 2, 10, W - 4, 26, 8);
            return;
        }
        polygon(
            c,
            {{2, 20}, {14, 10}, {40, 14}, {52, 24}, {60, 16}, {88, 10}, {W - 2, 14}, {W - 6, 36}, {6, 36}});
    };
    shaded(cr, collar, darker(panel, 0.1), 4);
    hazardBand(cr, 10, 26, W - 20, 7, wrecked ? 0.6 : 0);
    cairo_save(cr);
    if (wrecked) {  // what is left of the mouth shows only inside the torn collar
        collar(cr);
        cairo_clip(cr);
    }
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, 15, W / 2 - 14, 8); }, hex("#07090D"), 2.5);
    cairo_restore(cr);
    if (wrecked) {
        glow(cr, cx, 16, 30, alpha(hex("#FF8A2F"), 0.7));
        setColor(cr, kInk);  // cracks through the armour
        cairo_set_line_width(cr, 2.5);
        for (auto [x0, y0, x1, y1, x2, y2] : {std::array<double, 6>{46, 40, 56, 52, 50, 62},
                                              {84, 72, 96, 88, 90, 102},
                                              {60, 118, 70, 128, 64, 140}}) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_line_to(cr, x2, y2);
        }
        cairo_stroke(cr);
        for (auto [sx, sy, sr] : {std::array<double, 3>{42, 56, 10}, {90, 124, 9}})  // scorch
            flat(
                cr, [&](cairo_t* c) { star(c, sx, sy, sr, sr * 0.55, 7, 0.2); }, alpha(kSoot, 0.7), 0);
        Rng rng(e.name);
        smokePlume(cr, cx - 12, 16, 2, rng);
        return;
    }
    glow(cr, cx, 18, 22, alpha(neon, 0.6));
    for (double lx : {16.0, W - 16})  // magenta beacons on the collar
        flat(
            cr, [&](cairo_t* c) { ellipse(c, lx, 22, 3.5, 3.5); }, magenta, 1.5);
}

// Where each of a side's four legs is rooted on the body, where its foot stands and how high its
// knee rises; the far side's legs stand a little behind the near side's.
struct SpiderLeg {
    double hipX, footX, kneeY;
};
constexpr std::array<SpiderLeg, 4> kNearLegs{{{112, 16, 30}, {124, 80, 14}, {138, 196, 16}, {150, 278, 30}}};
constexpr std::array<SpiderLeg, 4> kFarLegs{{{118, 46, 42}, {130, 106, 26}, {144, 172, 28}, {156, 248, 42}}};
const Rgba kSpider = hex("#3A2E40"), kSpiderFar = hex("#241C2A"), kSpiderHead = hex("#4A3A52"),
           kSpiderMark = hex("#FF3EA5");

// One side's legs. Walking, the legs step in alternating fours (near first and third with far second
// and fourth): a foot on the ground slides back, a lifted one swings forward. Curled, as a dead or
// falling spider holds them, they fold in under the body.
void spiderLegs(cairo_t* cr, const std::array<SpiderLeg, 4>& legs, bool far, double groundY, double hipY,
                int frame, bool curled) {
    Rgba color = far ? kSpiderFar : kSpider;
    for (int i = 0; i < 4; ++i) {
        const SpiderLeg& l = legs[i];
        Pt hip{l.hipX, hipY};
        Pt knee{l.hipX + (l.footX - l.hipX) * 0.55, l.kneeY}, foot{l.footX, groundY};
        if (curled) {
            knee = {l.hipX + (l.footX - l.hipX) * 0.42, hipY + 44};
            foot = {l.hipX + (l.footX - l.hipX) * 0.12, hipY + 78};
        } else {
            double u = std::fmod((frame - 1) / 8.0 + ((i % 2 == 0) == far ? 0.5 : 0), 1.0);
            double stride = 30, dx, lift = 0;
            if (u < 0.5) {
                dx = stride * (2 * u - 0.5);
            } else {
                double sw = (u - 0.5) * 2;
                dx = stride * (0.5 - sw);
                lift = std::sin(sw * M_PI) * 26;
            }
            foot.x += dx;
            foot.y -= lift;
            knee.x += dx * 0.5;
            knee.y -= lift * 0.4;
        }
        shaded(
            cr, [&](cairo_t* c) { limb(c, knee, foot, 12, 5); }, color, 3);
        shaded(
            cr, [&](cairo_t* c) { limb(c, hip, knee, 16, 12); }, color, 3);
        flat(
            cr, [&](cairo_t* c) { ellipse(c, knee.x, knee.y, 7, 7); }, darker(color, 0.2), 2);
        Pt band{knee.x + (foot.x - knee.x) * 0.18, knee.y + (foot.y - knee.y) * 0.18};
        if (!far)
            flat(
                cr, [&](cairo_t* c) { ellipse(c, band.x, band.y, 4, 4); }, kSpiderMark, 1.5);
    }
}

// The spider upright in a 300 x 240 frame, facing left (it shoots that way): a great marked abdomen,
// a head with a cluster of burning eyes over hooked fangs, and eight long legs whose knees rise above
// its back. The web shooter, a sprite of its own, pokes out under the head.
void spiderBody(cairo_t* cr, int frame, bool curled, bool dead) {
    double bob = curled ? 0 : std::cos((frame - 1) * M_PI / 2) * 3;
    double hipY = 104 + bob;
    spiderLegs(cr, kFarLegs, true, 232, hipY - 6, frame, curled);
    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, 204, 92, 88, 68); }, kSpider, 9);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{184, 58}, {226, 58}, {205, 92}});
            polygon(c, {{205, 92}, {228, 128}, {182, 128}});
        },
        kSpiderMark, 2);
    for (int i = 0; i < 3; ++i)  // chevrons down the back
        flat(
            cr,
            [&](cairo_t* c) {
                double x = 244 + i * 14, y = 52 + i * 12;
                polygon(c, {{x - 8, y}, {x, y + 6}, {x + 8, y - 2}, {x, y + 2}});
            },
            kSpiderMark, 1.5);
    setColor(cr, kInk);  // bristles along the back
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        double a = M_PI * (1.15 + i * 0.085), x = 204 + std::cos(a) * 88, y = 92 + std::sin(a) * 68;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a + 0.3) * 8, y + std::sin(a + 0.3) * 8);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The near legs come out from under the head, which stays in front so the face reads.
    spiderLegs(cr, kNearLegs, false, 238, hipY, frame, curled);
    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, 120, 82, 50, 38); }, kSpiderHead, 6);
    for (double fx : {86.0, 104.0}) {  // fangs under the head
        shaded(
            cr, [&](cairo_t* c) { ellipse(c, fx, 108, 10, 12); }, kSpiderFar, 3);
        flat(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, fx - 6, 114);
                cairo_curve_to(c, fx - 8, 128, fx - 2, 136, fx + 6, 140);
                cairo_curve_to(c, fx + 2, 132, fx + 1, 124, fx + 5, 115);
                cairo_close_path(c);
            },
            hex("#F4F1E8"), 1.5);
    }
    struct Eye {
        double x, y, r;
    };
    for (Eye eye : {Eye{82, 72, 7}, Eye{98, 68, 7}, Eye{76, 58, 4}, Eye{90, 54, 4}, Eye{104, 52, 4},
                    Eye{116, 56, 3.5}}) {
        if (dead) {
            crossedEye(cr, {eye.x - eye.r, eye.y - eye.r}, {eye.x + eye.r, eye.y + eye.r});
            continue;
        }
        glow(cr, eye.x, eye.y, eye.r * 2.4, alpha(hex("#FF2A2A"), 0.55));
        flat(
            cr, [&](cairo_t* c) { ellipse(c, eye.x, eye.y, eye.r, eye.r); }, hex("#FF2A2A"), 1.5);
        flat(
            cr,
            [&](cairo_t* c) {
                ellipse(c, eye.x - eye.r * 0.35, eye.y - eye.r * 0.35, eye.r * 0.3, eye.r * 0.3);
            },
            hex("#FFD0D0"), 0);
    }
    cairo_restore(cr);
}

void drawSpider(cairo_t* cr, const ImageEntry& e) {
    std::string frame = e.text("frame", "1");
    double W = e.width, H = e.height;
    bool dead = frame == "dead", falling = frame == "falling";
    cairo_save(cr);
    if (falling) {  // on its back with the legs drawn in as it drops
        cairo_translate(cr, 0, H);
        cairo_scale(cr, 1, -1);
    } else if (dead) {
        // On its back on the ground, shrunk to the lower frame, in a dark pool.
        flat(
            cr, [&](cairo_t* c) { ellipse(c, W / 2, H - 8, W / 2 - 6, 6); }, hex("#8A0303"), 2);
        double k = 0.66;
        cairo_translate(cr, W * (1 - k) / 2, H - 4);
        cairo_scale(cr, k, -k);
        cairo_translate(cr, 0, -28);
    }
    spiderBody(cr, (dead || falling) ? 1 : std::atoi(frame.c_str()), dead || falling, dead);
    cairo_restore(cr);
}

void drawSpiderShooter(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame", 1);
    double W = e.width, H = e.height, open = (f - 1) / 4.0;
    // A ribbed gland that points left from the spider's middle; only its mouth shows under the head,
    // and the mouth opens over the frames to spit the web.
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(
                c,
                {{W, H / 2 - 24}, {20, H / 2 - 9 - open * 6}, {20, H / 2 + 9 + open * 6}, {W, H / 2 + 24}});
        },
        kSpiderHead, 3);
    setColor(cr, darker(kSpiderHead, 0.4));
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 5; ++i) {
        double x = 20 + i * 12, half = 9 + open * 6 + (15 - open * 6) * (x - 20) / (W - 20);
        cairo_move_to(cr, x, H / 2 - half + 2);
        cairo_line_to(cr, x, H / 2 + half - 2);
    }
    cairo_stroke(cr);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 20, H / 2, 6 + open * 5, 10 + open * 7); }, kSpiderMark, 2);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 18, H / 2, 3 + open * 5, 6 + open * 6); }, hex("#F4F1E8"), 1.5);
    if (f > 2) glow(cr, 14, H / 2, 18, alpha({1, 1, 1, 1}, 0.7));
}

void drawWeb(cairo_t* cr, const ImageEntry& e) {
    int step = e.integer("step", 1);
    double W = e.width, c = W / 2, R = W / 2 - 4;
    double spread = step == 3 ? 0.45 : step == 2 ? 0.75 : 1.0;  // web_003 is the folded one
    setColor(cr, hex("#F4F1E8"));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + std::cos(a) * R * spread, c + std::sin(a) * R * spread);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int ring = 1; ring <= 4; ++ring) {
        double r = R * spread * ring / 4.5;
        for (int i = 0; i <= 8; ++i) {
            double a = i * M_PI / 4, rr = r * (i % 2 ? 0.92 : 1);
            if (i == 0)
                cairo_move_to(cr, c + std::cos(a) * rr, c + std::sin(a) * rr);
            else
                cairo_line_to(cr, c + std::cos(a) * rr, c + std::sin(a) * rr);
        }
    }
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

const bool registered = registerLook("dragon", drawDragon) && registerLook("dragon_fire", drawDragonFire) &&
                        registerLook("machine", drawMachine) &&
                        registerLook("serpent_sigil", drawSerpentSigil) &&
                        registerLook("serpent", drawSerpent) && registerLook("hole", drawHole) &&
                        registerLook("fire_lord", drawFireLord) && registerLook("tunnel", drawTunnel) &&
                        registerLook("spider", drawSpider) &&
                        registerLook("spider_shooter", drawSpiderShooter) && registerLook("web", drawWeb);

}  // namespace
}  // namespace assetgen
