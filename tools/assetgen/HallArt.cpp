// The world 1 far backgrounds: three halls of the facility (a pipe gallery, a tank farm and a
// furnace hall) laid out from a table, every piece drawn again past the opposite edge so the image
// repeats both ways.
#include "tools/assetgen/HallArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/BackdropKit.h"

namespace assetgen {
namespace {

// A storage tank standing on its foot at (x, y) bottom centre.
void tank(cairo_t* cr, double x, double y, double w, double h, Rgba body, Rgba yellow) {
    double l = x - w / 2, top = y - h;
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, l + 14, y - 6, w - 28, 22); }, darker(body, 0.3), 2);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, l, top, w, h, w * 0.22); }, body, 8, 3);
    for (double f : {0.3, 0.68}) {
        double by = top + h * f;
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, l - 3, by, w + 6, 12); }, darker(body, 0.2), 2);
        for (double rx = l + 10; rx < l + w - 6; rx += 16)
            flat(
                cr, [&](cairo_t* c) { ellipse(c, rx, by + 6, 2, 2); }, lighter(body, 0.25), 0);
    }
    hazard(cr, l + 10, y - 30, w - 20, 14, yellow);
    // A ladder up the right side and a pressure gauge.
    double lx = l + w - 34;
    for (double ly = top + 24; ly < y - 36; ly += 14) bar(cr, {lx, ly}, {lx + 18, ly}, 2, darker(body, 0.35));
    bar(cr, {lx, top + 16}, {lx, y - 32}, 3, darker(body, 0.35));
    bar(cr, {lx + 18, top + 16}, {lx + 18, y - 32}, 3, darker(body, 0.35));
    double gx = l + 34, gy = top + h * 0.18;
    flat(
        cr, [&](cairo_t* c) { ellipse(c, gx, gy, 13, 13); }, hex("#B8B4A0"), 3);
    bar(cr, {gx, gy}, {gx + 7, gy - 6}, 1.5, hex("#A02A20"));
}

// A wall vent of slats, or a round fan behind a grille.
void vent(cairo_t* cr, double x, double y, bool fan, Rgba steel) {
    if (fan) {
        flat(
            cr, [&](cairo_t* c) { ellipse(c, x, y, 54, 54); }, darker(steel, 0.45), 4);
        for (int b = 0; b < 5; ++b) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, b * 2 * M_PI / 5 + 0.3);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, 24, 0, 22, 9); }, darker(steel, 0.1), 2);
            cairo_restore(cr);
        }
        flat(
            cr, [&](cairo_t* c) { ellipse(c, x, y, 9, 9); }, lighter(steel, 0.1), 2);
        bar(cr, {x - 52, y}, {x + 52, y}, 2, steel);
        bar(cr, {x, y - 52}, {x, y + 52}, 2, steel);
        return;
    }
    flat(
        cr, [&](cairo_t* c) { roundRect(c, x - 70, y - 40, 140, 80, 6); }, darker(steel, 0.5), 3);
    for (double sy = y - 30; sy < y + 34; sy += 12)
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x - 62, sy, 124, 6); }, steel, 1.5);
}

// A handwheel valve on a pipe.
void valve(cairo_t* cr, double x, double y) {
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x - 4, y - 26, 8, 26); }, hex("#4E5660"), 2);
    for (int s = 0; s < 4; ++s) {
        double a = s * M_PI / 4;
        bar(cr, {x - 14 * std::cos(a), y - 26 - 5 * std::sin(a)},
            {x + 14 * std::cos(a), y - 26 + 5 * std::sin(a)}, 2, hex("#8A3328"));
    }
    cairo_new_path(cr);
    ellipse(cr, x, y - 26, 16, 6);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#A03A2C"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A truss column down the whole height: two chords braced by a zigzag every 64 points.
void column(cairo_t* cr, double cx, double H, Rgba steel) {
    for (double y = -64; y < H + 64; y += 64) {
        bar(cr, {cx - 24, y}, {cx + 24, y + 32}, 5, darker(steel, 0.15));
        bar(cr, {cx + 24, y + 32}, {cx - 24, y + 64}, 5, darker(steel, 0.15));
        bar(cr, {cx - 24, y}, {cx + 24, y}, 4, darker(steel, 0.1));
    }
    for (double side : {-24.0, 24.0})
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, cx + side - 6, -8, 12, H + 16); }, steel, 3, 2);
}

// A catwalk across the whole width with its deck at y: a railing above, a warning-striped toe board,
// and a truss girder carrying it below.
void catwalk(cairo_t* cr, double W, double y, Rgba steel, Rgba yellow) {
    bar(cr, {-8, y + 48}, {W + 8, y + 48}, 6, darker(steel, 0.1));
    for (double x = -64; x < W + 64; x += 64) {
        bar(cr, {x, y + 10}, {x + 32, y + 46}, 4, darker(steel, 0.15));
        bar(cr, {x + 32, y + 46}, {x + 64, y + 10}, 4, darker(steel, 0.15));
    }
    for (double x = 32; x < W; x += 64) bar(cr, {x, y - 12}, {x, y - 58}, 4, steel);
    bar(cr, {-8, y - 58}, {W + 8, y - 58}, 5, lighter(steel, 0.1));
    bar(cr, {-8, y - 36}, {W + 8, y - 36}, 3, steel);
    hazard(cr, -8, y - 12, W + 16, 12, yellow);
    shaded(
        cr, [&](cairo_t* c) { cairo_rectangle(c, -8, y, W + 16, 12); }, steel, 3, 2);
}

struct Spot {
    double x, y;
};
struct Run {
    double at, r;
};
struct TankSpot {
    double x, y, w, h;
};
// The pieces of one hall, in the order they stand from the wall forwards.
struct Hall {
    const char *wall, *panel, *steel, *pipe, *tank, *lamp;
    std::vector<double> columns, catwalks;
    std::vector<TankSpot> tanks;
    std::vector<Spot> vents, fans;
    std::vector<Run> across, down;
    std::vector<Spot> valves, lamps;
};
const Hall kHalls[3] = {
    // A pipe gallery: two tanks between truss columns, a catwalk low across.
    {"#252B32",
     "#2B323A",
     "#4A535E",
     "#46564E",
     "#3D4752",
     "#4FA3FF",
     {140, 650},
     {730},
     {{300, 640, 170, 280}, {840, 620, 190, 320}},
     {{520, 110}},
     {{890, 150}},
     {{250, 14}, {282, 8}, {910, 18}},
     {{440, 12}, {980, 9}},
     {{560, 250}, {200, 910}},
     {{300, 40}, {560, 560}, {860, 40}, {40, 560}}},
    // A tank farm: three tanks with a catwalk in front of them.
    {"#232933",
     "#29303B",
     "#48525F",
     "#3F4C5C",
     "#37424F",
     "#6FC3FF",
     {520},
     {600},
     {{150, 560, 200, 330}, {380, 570, 140, 370}, {820, 580, 220, 310}},
     {{430, 860}, {900, 880}},
     {},
     {{150, 10}, {880, 16}, {908, 8}},
     {{270, 10}, {660, 14}},
     {{720, 880}, {80, 150}},
     {{120, 700}, {660, 740}, {380, 90}, {900, 60}}},
    // A furnace hall in rusted steel: two catwalks, fans and one big tank.
    {"#2C2725",
     "#332D2A",
     "#54473E",
     "#5A4232",
     "#453A33",
     "#FFB347",
     {300, 820},
     {380, 880},
     {{600, 800, 240, 330}},
     {{940, 600}},
     {{130, 620}, {560, 170}},
     {{120, 12}, {520, 9}},
     {{560, 16}, {610, 9}, {40, 11}},
     {{420, 120}},
     {{140, 260}, {660, 270}, {420, 760}, {960, 780}}},
};

}  // namespace

void hallTile(cairo_t* cr, double W, double H, int v) {
    // An industrial interior that repeats both ways: whatever runs across or down it spans it
    // whole, and every piece placed in it is drawn again past the opposite edge.
    const Hall& h = kHalls[(v - 1) % 3];
    const Rgba steel = hex(h.steel), yellow = hex("#B8962A");
    setColor(cr, hex(h.wall));
    cairo_paint(cr);
    for (double y = 0; y < H; y += 128)
        for (double x = 0; x < W; x += 128)
            flat(
                cr, [&](cairo_t* c) { roundRect(c, x + 6, y + 6, 116, 116, 4); }, hex(h.panel), 2,
                hex("#1C2026"));
    for (const Spot& s : h.vents)
        wrapped2(W, H, s.x, s.y, 80, [&](double x, double y) { vent(cr, x, y, false, steel); });
    for (const Spot& s : h.fans)
        wrapped2(W, H, s.x, s.y, 60, [&](double x, double y) { vent(cr, x, y, true, steel); });
    for (double x : h.columns) column(cr, x, H, steel);
    for (const TankSpot& t : h.tanks)
        wrapped2(W, H, t.x, t.y, std::max(t.w, t.h) + 20,
                 [&](double x, double y) { tank(cr, x, y, t.w, t.h, hex(h.tank), yellow); });
    for (const Run& p : h.down) pipe(cr, true, H, p.at, p.r, hex(h.pipe));
    for (const Run& p : h.across) pipe(cr, false, W, p.at, p.r, hex(h.pipe));
    for (const Spot& s : h.valves) wrapped2(W, H, s.x, s.y, 40, [&](double x, double y) { valve(cr, x, y); });
    for (double y : h.catwalks) catwalk(cr, W, y, steel, yellow);
    for (const Spot& s : h.lamps)
        wrapped2(W, H, s.x, s.y, 90, [&](double x, double y) {
            glow(cr, x, y + 8, 80, alpha(hex(h.lamp), 0.35));
            flat(
                cr, [&](cairo_t* c) { roundRect(c, x - 16, y - 6, 32, 8, 2); }, steel, 2);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x, y + 6, 11, 7); }, hex(h.lamp), 2);
        });
    // The hall's own air: it dims the whole hall a step, so that it stays behind the playfield.
    setColor(cr, alpha(hex(h.wall), 0.22));
    cairo_paint(cr);
}

}  // namespace assetgen
