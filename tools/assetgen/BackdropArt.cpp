// Looks of the backgrounds: the ground strip below the ground line, the far backgrounds that repeat
// in both directions, and the sky-less panoramas of world 0 and world 3 (their sky stays clear so
// that the sky gradient and the clouds show through).
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// A smooth curve that repeats every `period` points: the joins of repeated images do not show.
// `peaked` folds each wave into sharp crests, for mountains.
double wave(double x, double period, uint64_t seed, int octaves = 4, bool peaked = false) {
    Rng rng(seed);
    double v = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        double ph = rng.uniform(0, 2 * M_PI);
        int cycles = (1 << o) + static_cast<int>(rng.uniform(0, 2));
        // Folding halves a wave's length, so a peaked wave starts from one twice as long.
        double s = std::sin((peaked ? M_PI : 2 * M_PI) * cycles * x / period + ph);
        v += amp * (peaked ? 1 - 2 * std::fabs(s) : s);
        amp *= 0.5;
    }
    return v;
}

// Traces y = f(x) from the left edge to the right one, for ridges and seams.
template <typename Fn>
void traceAcross(cairo_t* cr, double W, double step, Fn f) {
    cairo_move_to(cr, 0, f(0.0));
    for (double x = step; x <= W; x += step) cairo_line_to(cr, x, f(x));
}

// Draws `fn` at x and one period to either side, so features cut by an edge come back on the other.
template <typename Fn>
void wrapped(double period, Fn fn) {
    fn(-period);
    fn(0.0);
    fn(period);
}

// Strokes the line `path` draws with its outline, as two strokes, so that lines which meet merge at
// their joints.
void inked(cairo_t* cr, const PathFn& path, double width, Rgba c) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        path(cr);
        setColor(cr, pass ? c : kInk);
        cairo_set_line_width(cr, pass ? width : width + 4);
        cairo_stroke(cr);
    }
}

void bar(cairo_t* cr, Pt a, Pt b, double width, Rgba c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    inked(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, a.x, a.y);
            cairo_line_to(k, b.x, b.y);
        },
        width, c);
}

// Yellow and black warning stripes over a rectangle; they repeat every 32 points, which the widths of
// the repeating images are multiples of.
void hazard(cairo_t* cr, double x, double y, double w, double h, Rgba yellow) {
    hazardStripes(cr, x, y, w, h, yellow, hex("#1A1A1C"), 32);
}

// A pipe across the whole `length` at `at`, past both ends so no outline closes it at an edge, with
// a flange every 128 points. Down the image it is the same pipe with x and y swapped, which keeps the
// light coming from the upper left.
void pipe(cairo_t* cr, bool down, double length, double at, double r, Rgba c) {
    cairo_save(cr);
    if (down) {
        cairo_matrix_t swap;
        cairo_matrix_init(&swap, 0, 1, 1, 0, 0, 0);
        cairo_transform(cr, &swap);
    }
    shaded(
        cr, [&](cairo_t* k) { cairo_rectangle(k, -8, at - r, length + 16, 2 * r); }, c,
        std::max(2.0, r * 0.45), 2);
    for (double x = 64; x < length; x += 128)
        shaded(
            cr, [&](cairo_t* k) { roundRect(k, x - 5, at - r - 4, 10, 2 * r + 8, 2); }, lighter(c, 0.1), 2,
            2);
    cairo_restore(cr);
}

// Draws `fn` at (x, y) and one image further in each direction, for pieces of an image that repeats
// both ways; `reach` is how far a piece extends from its anchor.
template <typename Fn>
void wrapped2(double W, double H, double x, double y, double reach, Fn fn) {
    wrapped(W, [&](double ox) {
        wrapped(H, [&](double oy) {
            if (x + ox + reach > 0 && x + ox - reach < W && y + oy + reach > 0 && y + oy - reach < H)
                fn(x + ox, y + oy);
        });
    });
}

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

// How the foundations of one variant are laid: the concrete's tone, how many piles, and the depths
// of the cable tray and of the two pipes.
struct Foundation {
    const char* concrete;
    int piles;
    double tray, pipes[2];
};
const Foundation kFoundations[3] = {
    {"#3A4047", 2, 202, {318, 352}},
    {"#3E3D42", 3, 336, {214, 248}},
    {"#36403F", 1, 262, {376, 200}},
};

// Below the ground line of world 1: a concrete foundation on steel, with pipes and cables through it.
void foundations(cairo_t* cr, double W, double H, int v, Rng& rng) {
    const Foundation& f = kFoundations[(v - 1) % 3];
    const Rgba steel = hex("#4A525C"), concrete = hex(f.concrete);
    // Pours of concrete, each with the form joints and tie holes it was cast with.
    const double pours[] = {22, 112, 142, 410, H + 8};
    for (int k = 0; k + 1 < 5; ++k) {
        if (k == 1) continue;  // the beam's band
        double top = pours[k], bottom = pours[k + 1];
        Rgba c = k % 2 ? darker(concrete, 0.12) : concrete;
        flat(
            cr, [&](cairo_t* p) { cairo_rectangle(p, -8, top, W + 16, bottom - top); }, c, 0);
        for (double y = top + 26; y < bottom - 12; y += 44)
            for (double x = 32 + (k % 2) * 32; x < W; x += 64)
                flat(
                    cr, [&](cairo_t* p) { ellipse(p, x, y, 3, 3); }, darker(c, 0.45), 0);
        double joint = rng.uniform(0, W);
        wrapped(W, [&](double off) {
            bar(cr, {joint + off, top + 2}, {joint + off, bottom - 2}, 1, darker(c, 0.3));
        });
    }
    // A steel beam under the surface slab, and piles carrying it down.
    auto ibeam = [&](cairo_t* c) { cairo_rectangle(c, -8, 112, W + 16, 30); };
    shaded(cr, ibeam, steel, 4, 2);
    for (double x = 8; x < W; x += 16)
        for (double y : {117.0, 137.0})
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x, y, 2.2, 2.2); }, lighter(steel, 0.3), 1);
    const double pile = rng.uniform(0, W);
    for (int k = 0; k < f.piles; ++k)
        wrapped(W, [&](double off) {
            double x = pile + k * W / f.piles + off;
            shaded(
                cr, [&](cairo_t* c) { cairo_rectangle(c, x - 18, 142, 36, H); }, darker(steel, 0.1), 4, 2);
            flat(
                cr, [&](cairo_t* c) { cairo_rectangle(c, x - 5, 142, 10, H); }, darker(steel, 0.35), 1.5);
            for (double y = 160; y < H; y += 24)
                for (double rx : {x - 12, x + 12})
                    flat(
                        cr, [&](cairo_t* c) { ellipse(c, rx, y, 2.2, 2.2); }, lighter(steel, 0.2), 1);
        });
    // A cable tray: three cables sag between hangers every 128 points.
    const double tray = f.tray;
    static const char* cables[3] = {"#6A2A26", "#5E5428", "#23272D"};
    for (int k = 0; k < 3; ++k)
        inked(
            cr,
            [&](cairo_t* c) {
                double y = tray + k * 7, sag = 18 + k * 6;
                cairo_move_to(c, -64, y);
                for (double x = -64; x < W + 64; x += 128)
                    cairo_curve_to(c, x + 40, y + sag, x + 88, y + sag, x + 128, y);
            },
            4, hex(cables[k]));
    for (double x = 64 - 128; x < W + 128; x += 128) {
        bar(cr, {x, tray - 24}, {x, tray + 4}, 3, steel);
        bar(cr, {x - 10, tray - 24}, {x + 10, tray - 24}, 4, steel);
    }
    pipe(cr, false, W, f.pipes[0], 13, hex("#4A5650"));
    pipe(cr, false, W, f.pipes[1], 7, hex("#5A4A3A"));
    // Bolted plates where the lower pour is anchored.
    for (int i = 0; i < 5; ++i) {
        double x = rng.uniform(0, W), y = rng.uniform(430, H - 40);
        wrapped(W, [&](double off) {
            flat(
                cr, [&](cairo_t* c) { roundRect(c, x + off - 16, y - 12, 32, 24, 3); }, steel, 2);
            for (double dx : {-10.0, 10.0})
                for (double dy : {-6.0, 6.0})
                    flat(
                        cr, [&](cairo_t* c) { ellipse(c, x + off + dx, y + dy, 2, 2); }, lighter(steel, 0.3),
                        1);
        });
    }
}

// Below the ground line of world 2: dark rock split by glowing lava veins, with embers drifting.
void lavaRock(cairo_t* cr, double W, double H, Rng& rng) {
    for (int i = 0; i < 18; ++i) {
        double x = rng.uniform(0, W), y = rng.uniform(50, H - 20), r = rng.uniform(14, 34);
        double turn = rng.uniform(0, 2 * M_PI), tone = rng.uniform(0, 0.12);
        double radii[7];
        for (double& k : radii) k = r * rng.uniform(0.7, 1.1);
        wrapped(W, [&](double off) {
            shaded(
                cr,
                [&](cairo_t* c) {
                    for (int k = 0; k < 7; ++k) {
                        double a = turn + k * 2 * M_PI / 7;
                        double px = x + off + radii[k] * std::cos(a), py = y + 0.7 * radii[k] * std::sin(a);
                        k ? cairo_line_to(c, px, py) : cairo_move_to(c, px, py);
                    }
                    cairo_close_path(c);
                },
                darker(hex("#372A3E"), tone), 4, 2);
        });
    }
    // Each vein wanders sideways through the rock and forks once.
    for (int i = 0; i < 6; ++i) {
        std::vector<Pt> main{{rng.uniform(0, W), rng.uniform(60, H - 30)}}, fork;
        double heading = rng.uniform() < 0.5 ? 0 : M_PI;
        const int steps = rng.range(8, 13), forkAt = steps / 2;
        for (int k = 0; k < steps; ++k) {
            heading += rng.uniform(-0.8, 0.8);
            double len = rng.uniform(14, 30);
            main.push_back(
                {main.back().x + len * std::cos(heading), main.back().y + 0.6 * len * std::sin(heading)});
            if (k == forkAt) fork.push_back(main.back());
        }
        double forkHeading = heading + (rng.uniform() < 0.5 ? 1.1 : -1.1);
        for (int k = 0; k < 4; ++k) {
            double len = rng.uniform(10, 22);
            forkHeading += rng.uniform(-0.5, 0.5);
            fork.push_back(
                {fork.back().x + len * std::cos(forkHeading), fork.back().y + len * std::sin(forkHeading)});
        }
        wrapped(W, [&](double off) {
            auto crack = [&](cairo_t* c) {
                for (const std::vector<Pt>* line : {&main, &fork}) {
                    cairo_move_to(c, line->front().x + off, line->front().y);
                    for (const Pt& p : *line) cairo_line_to(c, p.x + off, p.y);
                }
            };
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_new_path(cr);
            crack(cr);
            setColor(cr, alpha(hex("#FF5A1F"), 0.14));
            cairo_set_line_width(cr, 18);
            cairo_stroke(cr);
            inked(cr, crack, 4, hex("#D8481A"));
            cairo_new_path(cr);
            crack(cr);
            setColor(cr, hex("#FFC05A"));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
    }
    for (int i = 0; i < 30; ++i) {
        double x = rng.uniform(0, W), y = rng.uniform(30, H - 10), r = rng.uniform(1, 2.2);
        wrapped(W, [&](double off) {
            glow(cr, x + off, y, 4 * r, alpha(hex("#FF7A2F"), 0.5));
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x + off, y, r, r); }, hex("#FFD07A"), 0);
        });
    }
}

// A thin bright line in a soft halo of its own colour.
void glowingLine(cairo_t* cr, const PathFn& path, Rgba c) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        path(cr);
        setColor(cr, alpha(c, pass ? 0.8 : 0.16));
        cairo_set_line_width(cr, pass ? 2 : 10);
        cairo_stroke(cr);
    }
}

// Below the ground line of world 3: a future city's underground of panels, conduits and circuits.
void undercity(cairo_t* cr, double W, double H, int v, Rng& rng) {
    const Rgba cyan = hex("#3EF2FF"), pink = hex("#FF3EA5");
    for (double top = 30; top < H; top += 72) {
        // A row of panels of mixed widths that starts off the edge, so no panel side falls on it, and
        // whose last panel meets the first one again one width on.
        const double start = rng.uniform(10, 40);
        for (double x = start; x < start + W;) {
            static const double widths[] = {64, 96, 128, 160};
            double w = widths[rng.range(0, 3)];
            if (start + W - (x + w) < 48) w = start + W - x;
            int kind = rng.range(0, 3);
            Rgba fill = hex(rng.uniform() < 0.5 ? "#16223A" : "#1A2842");
            wrapped(W, [&](double off) {
                double px = x + off;
                if (px + w < 0 || px > W) return;
                flat(
                    cr, [&](cairo_t* c) { roundRect(c, px + 3, top + 3, w - 6, 66, 3); }, fill, 2,
                    hex("#0A111E"));
                bar(cr, {px + 8, top + 8}, {px + w - 8, top + 8}, 1, lighter(fill, 0.12));
                if (kind == 0)
                    for (double sy = top + 20; sy < top + 60; sy += 9)
                        flat(
                            cr, [&](cairo_t* c) { cairo_rectangle(c, px + 14, sy, w - 28, 4); },
                            darker(fill, 0.4), 0);
                if (kind == 1)
                    for (int k = 0; k < 3; ++k)
                        flat(
                            cr, [&](cairo_t* c) { cairo_rectangle(c, px + w - 18 - k * 9, top + 56, 5, 5); },
                            alpha(k ? cyan : pink, 0.8), 0);
            });
            x += w;
        }
    }
    pipe(cr, false, W, 168 + 8 * v, 8, hex("#22324C"));
    pipe(cr, false, W, 388 - 8 * v, 11, hex("#22324C"));
    // Light runs along the conduits.
    for (double y : {168.0 + 8 * v, 388.0 - 8 * v})
        glowingLine(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, -8, y);
                cairo_line_to(k, W + 8, y);
            },
            cyan);
    // Circuit lines: runs along the rows that turn at 45 degrees, with a pad at either end.
    for (int i = 0; i < 9; ++i) {
        std::vector<Pt> line{
            {std::round(rng.uniform(0, W) / 8) * 8, std::round(rng.uniform(48, H - 24) / 8) * 8}};
        const int bends = rng.range(1, 2);
        for (int k = 0; k <= bends; ++k) {
            line.push_back({line.back().x + std::round(rng.uniform(40, 150) / 8) * 8, line.back().y});
            if (k == bends) break;
            double d = std::round(rng.uniform(16, 48) / 8) * 8 * (rng.uniform() < 0.5 ? -1 : 1);
            if (line.back().y + d < 40 || line.back().y + d > H - 16) d = -d;
            line.push_back({line.back().x + std::fabs(d), line.back().y + d});
        }
        Rgba c = rng.uniform() < 0.2 ? pink : cyan;
        wrapped(W, [&](double off) {
            auto trace = [&](cairo_t* k) {
                cairo_move_to(k, line.front().x + off, line.front().y);
                for (const Pt& p : line) cairo_line_to(k, p.x + off, p.y);
            };
            glowingLine(cr, trace, c);
            for (const Pt& p : {line.front(), line.back()})
                flat(
                    cr, [&](cairo_t* k) { ellipse(k, p.x + off, p.y, 4.5, 4.5); }, hex("#0E1626"), 2,
                    alpha(c, 0.9));
        });
    }
}

void drawGroundStrip(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world"), v = e.integer("variant", 1);
    double W = e.width, H = e.height;
    Rng rng(e.name);
    static const char* base[4] = {"#6A4628", "#3C434C", "#241B29", "#142036"};
    static const char* layer[4] = {"#5A3A20", "#4E5660", "#332638", "#1B2A44"};
    setColor(cr, hex(base[world]));
    cairo_paint(cr);
    if (world == 0 || world == 2) {
        // Strata that darken with depth.
        for (int i = 0; i < 5; ++i) {
            double y = 40 + i * 90;
            traceAcross(cr, W, 8, [&](double x) { return y + 8 * wave(x, W, 11 + i + v * 7, 2); });
            cairo_line_to(cr, W, H);
            cairo_line_to(cr, 0, H);
            cairo_close_path(cr);
            setColor(cr, alpha(darker(hex(layer[world]), 0.1 * i), 0.55));
            cairo_fill(cr);
        }
    }
    if (world == 0)
        for (int i = 0; i < 40; ++i) {
            double x = rng.uniform(0, W), y = rng.uniform(30, H - 10), r = rng.uniform(3, 9);
            wrapped(W, [&](double off) {
                flat(
                    cr, [&](cairo_t* c) { ellipse(c, x + off, y, r * 1.4, r); }, hex("#8A6A4A"), 1.5);
            });
        }
    else if (world == 1)
        foundations(cr, W, H, v, rng);
    else if (world == 2)
        lavaRock(cr, W, H, rng);
    else
        undercity(cr, W, H, v, rng);
    if (world != 0) {
        // Deeper down is darker, which keeps the strip behind whatever stands in front of it.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.4);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // The surface band at the ground line.
    static const char* top[4] = {"#5E9E3A", "#7D8894", "#4A3A52", "#2E4468"};
    static const char* accent[4] = {"#8FCB5A", "#E8B923", "#7B3FA0", "#3EF2FF"};
    flat(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, 0, 0);
            cairo_line_to(c, W, 0);
            for (double x = W; x >= 0; x -= 8) cairo_line_to(c, x, 22 + 4 * wave(x, W, 5 + v, 3));
            cairo_close_path(c);
        },
        hex(top[world]), 0);
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, W, 5); }, hex(accent[world]), 0);
    if (world == 1) hazard(cr, -8, 5, W + 16, 10, hex("#E8B923"));
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, 1.5);
    cairo_line_to(cr, W, 1.5);
    cairo_stroke(cr);
}

void caveTile(cairo_t* cr, double W, double H, int v) {
    // An underworld cave: strata of dark rock, stalactites and stalagmites that meet across the
    // vertical repeat, and the glow of lava. Everything cut by an edge is drawn again past the
    // opposite one, so the image repeats both ways without seams.
    setColor(cr, hex("#1E1623"));
    cairo_paint(cr);
    Rng rng(static_cast<uint64_t>(v) * 31 + 7);
    const int kBands = 6;
    auto boundary = [&](int k, double x) {
        return k * H / kBands + 26 * wave(x, W, 300 + (k % kBands) * 17 + v * 5, 3);
    };
    for (int k = 0; k < kBands; ++k) {
        cairo_move_to(cr, 0, boundary(k, 0));
        for (double x = 8; x <= W; x += 8) cairo_line_to(cr, x, boundary(k, x));
        for (double x = W; x >= 0; x -= 8) cairo_line_to(cr, x, boundary(k + 1, x));
        cairo_close_path(cr);
        setColor(cr, k % 2 ? hex("#2B2130") : hex("#241B2A"));
        cairo_fill(cr);
    }
    // The band boundaries are outlined as curves, not as closed bands, so that nothing runs down
    // the left and right edges where the image meets its own repeat.
    for (int k = 0; k <= kBands; ++k) {
        cairo_move_to(cr, 0, boundary(k, 0));
        for (double x = 8; x <= W; x += 8) cairo_line_to(cr, x, boundary(k, x));
        setColor(cr, hex("#150F19"));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Rgba glowC = v == 2 ? hex("#FF5A1F") : v == 3 ? hex("#FF8A2F") : hex("#7B3FA0");
    for (int i = 0; i < 6; ++i) {
        double x = rng.uniform(0, W), y = rng.uniform(0, H);
        wrapped2(W, H, x, y, 150, [&](double gx, double gy) { glow(cr, gx, gy, 150, alpha(glowC, 0.22)); });
    }
    if (v == 3) {  // lava falls, each a wavering ribbon with its own glow
        for (double x = 200; x < W; x += 512) {
            for (double y = 0; y < H; y += 128) glow(cr, x + 14, y + 64, 90, alpha(hex("#FF8A2F"), 0.3));
            cairo_move_to(cr, x, 0);
            for (double y = 16; y <= H; y += 16) cairo_line_to(cr, x + 6 * std::sin(y * 2 * M_PI / 256), y);
            for (double y = H; y >= 0; y -= 16)
                cairo_line_to(cr, x + 28 + 6 * std::sin(y * 2 * M_PI / 256 + 1), y);
            cairo_close_path(cr);
            setColor(cr, hex("#FF8A2F"));
            cairo_fill_preserve(cr);
            setColor(cr, hex("#C2330F"));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    // A rock ledge runs along the vertical repeat; stalactites hang from it, stalagmites rise to it,
    // and their roots hide in it.
    Rgba spire = hex("#45354F");
    for (int i = 0; i < 16; ++i) {
        bool down = i % 2 == 0;
        double x = rng.uniform(0, W), len = rng.uniform(120, 280), half = rng.uniform(40, 80);
        double root = down ? 0 : H, tip = down ? len : H - len;
        for (double ox : {-W, 0.0, W})
            shaded(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, x + ox - half, root);
                    cairo_curve_to(c, x + ox - half * 0.35, (root + tip) / 2, x + ox - 3, tip, x + ox, tip);
                    cairo_curve_to(c, x + ox + 3, tip, x + ox + half * 0.3, (root + tip) / 2, x + ox + half,
                                   root);
                    cairo_close_path(c);
                },
                spire, 6, 3);
    }
    for (double oy : {0.0, H})
        shaded(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, 0, oy - 40 - 14 * wave(0, W, 400 + v, 3));
                for (double x = 8; x <= W; x += 8) cairo_line_to(c, x, oy - 40 - 14 * wave(x, W, 400 + v, 3));
                for (double x = W; x >= 0; x -= 8) cairo_line_to(c, x, oy + 40 + 14 * wave(x, W, 410 + v, 3));
                cairo_close_path(c);
            },
            hex("#34283C"), 6, 3);
}

void bambooTile(cairo_t* cr, double W, double H) {
    // World 0 even levels: a bamboo grove at dusk, no sky.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.22, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.2, 0.28, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.22, 0.2);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Rng rng(77);
    for (int layerN = 0; layerN < 2; ++layerN)
        for (int i = 0; i < 14; ++i) {
            double x = rng.uniform(0, W), w = rng.uniform(16, 30) * (layerN ? 1.3 : 0.8);
            Rgba c = layerN ? hex("#4F7A3A") : hex("#36553A");
            for (double ox : {-W, 0.0, W}) {
                // Stalks run past the top and bottom so that their outline does not cross them
                // where the image meets its own repeat above and below.
                shaded(
                    cr, [&](cairo_t* k) { cairo_rectangle(k, x + ox, -8, w, H + 16); }, c, 4, 2);
                for (double y = rng.uniform(0, 100); y < H; y += 170)
                    flat(
                        cr, [&](cairo_t* k) { cairo_rectangle(k, x + ox - 2, y, w + 4, 5); }, darker(c, 0.25),
                        1.5);
            }
        }
}

void drawFarBackground(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world"), v = e.integer("variant", 1);
    if (world == 1)
        hallTile(cr, e.width, e.height, v);
    else if (world == 2)
        caveTile(cr, e.width, e.height, v);
    else
        bambooTile(cr, e.width, e.height);
}

// A range of the world 0 panorama, farthest first. Heights count up from the bottom of a part; the
// woods cover the ridge wherever a slow wave of its own rises above `woods`; mist may gather at the
// range's feet.
struct Range {
    double base, amp;
    int seed, octaves;
    bool peaked, snow, mist;
    const char* fill;
    double treeSize, woods, conifers;
};
const Range kRanges[] = {
    {420, 300, 203, 6, true, true, true, "#8790B2", 0, 0, 0},          // snowy mountains
    {350, 150, 107, 4, true, false, true, "#77809F", 0, 0, 0},         // their foothills
    {290, 100, 113, 4, false, false, true, "#6A8189", 7, 0.4, 0.7},    // far hills with the pagodas
    {205, 85, 126, 4, false, false, false, "#587758", 13, -0.3, 0.8},  // terraced middle hills
    {110, 50, 139, 4, false, false, false, "#3D5A42", 20, -1.2, 0.4},  // the forest edge
    {50, 30, 152, 3, false, false, false, "#34503A", 24, -0.4, 0.3},   // a nearer row of woods
};
// Terraced fields on the middle hills, at panorama x with their half width; no trees grow on them.
struct Field {
    double x, half;
};
const Field kFields[] = {{700, 200}, {2250, 170}, {3500, 230}};
const int kFieldRange = 3;
// Pagodas on the far hills, at panorama x; the woods keep clear of their grounds.
struct Pagoda {
    double x, scale;
};
const Pagoda kPagodas[] = {{1250, 0.6}, {3150, 0.45}};
const int kPagodaRange = 2;

struct Tree {
    double x, ground, size;
    bool conifer;
};

// How far a tree rises above the ground at `dx` from its trunk: a pointed fir or a round crown.
double treeRise(const Tree& t, double dx) {
    dx = std::fabs(dx);
    if (t.conifer) return dx < 0.7 * t.size ? 2.6 * t.size * (1 - dx / (0.7 * t.size)) : 0;
    return dx < t.size ? 0.9 * t.size + std::sqrt(t.size * t.size - dx * dx) : 0;
}

// One range laid over the whole panorama: its bare ridge and its trees, both at panorama x.
class Ridge {
  public:
    Ridge(int index, double H, double period, int v)
        : index_(index), r_(kRanges[index]), H_(H), period_(period), v_(v) {
        const Range& r = r_;
        if (r.treeSize <= 0) return;
        Rng rng(static_cast<uint64_t>(r.seed) * 7 + v);
        for (double x = 0; x < period; x += r.treeSize * rng.uniform(0.55, 0.9)) {
            double size = r.treeSize * rng.uniform(0.75, 1.25);
            bool conifer = rng.uniform() < r.conifers;
            if (wave(x, period, r.seed + 50 + v, 2) < r.woods || cleared(x)) continue;
            trees_.push_back({x, bare(x), size, conifer});
        }
    }
    double bare(double x) const {
        return H_ - r_.base -
               r_.amp * (0.5 + 0.5 * wave(x, period_, r_.seed + v_, r_.octaves, r_.peaked) / 1.9);
    }
    // The silhouette: the ridge, or a crown where one stands higher.
    double top(double x) const {
        double y = bare(x);
        for (const Tree& t : trees_) {
            double dx = std::remainder(x - t.x, period_);
            if (std::fabs(dx) < t.size) y = std::min(y, t.ground - treeRise(t, dx));
        }
        return y;
    }

  private:
    bool cleared(double x) const {
        auto near = [&](double at, double half) { return std::fabs(std::remainder(x - at, period_)) < half; };
        for (const Field& f : kFields)
            if (index_ == kFieldRange && near(f.x, f.half)) return true;
        for (const Pagoda& p : kPagodas)
            if (index_ == kPagodaRange && near(p.x, 70 * p.scale)) return true;
        return false;
    }
    int index_;
    const Range& r_;
    double H_, period_;
    int v_;
    std::vector<Tree> trees_;
};

void pagoda(cairo_t* cr, double px, double by, double s) {
    const double ink = 2 * s;
    for (int f = 0; f < 4; ++f) {
        double w = (90 - f * 16) * s, y = by - f * 42 * s;
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, px - w / 2 + 10 * s, y - 30 * s, w - 20 * s, 30 * s); },
            hex("#4F4858"), ink);
        // The eaves sweep up at their corners.
        flat(
            cr,
            [&](cairo_t* c) {
                double l = px - w / 2 - 14 * s, r = px + w / 2 + 14 * s, eave = y - 26 * s,
                       ridge = y - 42 * s;
                cairo_move_to(c, l, eave - 8 * s);
                cairo_curve_to(c, l + 10 * s, eave, r - 10 * s, eave, r, eave - 8 * s);
                cairo_curve_to(c, r - 8 * s, eave - 6 * s, px + w / 2 - 4 * s, ridge, px + w / 2 - 8 * s,
                               ridge);
                cairo_line_to(c, px - w / 2 + 8 * s, ridge);
                cairo_curve_to(c, px - w / 2 + 4 * s, ridge, l + 8 * s, eave - 6 * s, l, eave - 8 * s);
                cairo_close_path(c);
            },
            hex("#6A3C40"), ink);
    }
    double tip = by - 4 * 42 * s + 10 * s;
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, px - 2 * s, tip - 34 * s, 4 * s, 34 * s); }, hex("#8A7A5A"),
        ink);
    for (int k = 0; k < 3; ++k)
        flat(
            cr, [&](cairo_t* c) { ellipse(c, px, tip - 10 * s - k * 8 * s, 6 * s, 2 * s); }, hex("#8A7A5A"),
            1.5 * s);
}

// Mountains are lit from the left: each slope that falls away to the right, from a crest down to
// the next hollow, lies in a wedge of shadow that narrows down the mountain's flank. Crests and
// hollows are found over the whole panorama, so a wedge cut by one part's edge goes on in the next.
void shadeFaces(cairo_t* cr, const Ridge& ridge, double W, double x0, double period) {
    const double step = 4;
    const int n = static_cast<int>(period / step), reach = 15;
    std::vector<double> y(n);
    for (int i = 0; i < n; ++i) y[i] = ridge.bare(i * step);
    auto at = [&](int i) { return y[((i % n) + n) % n]; };
    auto extreme = [&](int i, bool crest) {
        for (int k = -reach; k <= reach; ++k)
            if (k != 0 && (crest ? at(i + k) < at(i) : at(i + k) > at(i))) return false;
        return true;
    };
    for (int i = 0; i < n; ++i) {
        if (!extreme(i, true)) continue;
        int j = i + 1;
        while (j < i + n && !extreme(j, false)) ++j;
        double px = i * step, py = at(i), vx = j * step, vy = at(j);
        // A ripple or a long gentle slope is no face that the light would leave dark.
        if (vy - py < 20 || (vy - py) < 0.2 * (vx - px)) continue;
        wrapped(period, [&](double off) {
            double a = px + off - x0, b = vx + off - x0;
            if (b < 0 || a > W) return;
            cairo_move_to(cr, a, py);
            for (int k = i + 1; k <= j; ++k) cairo_line_to(cr, k * step + off - x0, at(k));
            cairo_line_to(cr, a + 0.55 * (b - a), vy + 0.9 * (vy - py));
            cairo_close_path(cr);
            setColor(cr, alpha(kInk, 0.16));
            cairo_fill(cr);
        });
    }
}

void hills(cairo_t* cr, double W, double H, double x0, double period, int v) {
    // x0 places this part within the whole panorama; every feature is laid out in panorama x, so
    // what one part cuts at its edge the next part carries on.
    const int kRangeCount = static_cast<int>(sizeof kRanges / sizeof kRanges[0]);
    for (int i = 0; i < kRangeCount; ++i) {
        const Range& r = kRanges[i];
        Ridge ridge(i, H, period, v);
        const double step = r.treeSize > 0 ? 2 : 4;
        std::vector<double> top;
        for (double x = 0; x <= W; x += step) top.push_back(ridge.top(x0 + x));
        auto silhouette = [&](cairo_t* c) {
            cairo_move_to(c, 0, top[0]);
            for (size_t k = 1; k < top.size(); ++k) cairo_line_to(c, k * step, top[k]);
        };
        silhouette(cr);
        cairo_line_to(cr, W, H);
        cairo_line_to(cr, 0, H);
        cairo_close_path(cr);
        const bool wooded = r.treeSize > 0;
        setColor(cr, wooded ? darker(hex(r.fill), 0.22) : hex(r.fill));
        cairo_fill_preserve(cr);
        if (r.snow || r.peaked) {  // snow and shade on the peaks, within the range's own shape
            cairo_save(cr);
            cairo_clip(cr);
            if (r.snow) {
                traceAcross(cr, W, 4, [&](double x) {
                    return H - r.base - r.amp * 0.62 + 14 * wave(x0 + x, period, r.seed + 3 + v, 3);
                });
                cairo_line_to(cr, W, 0);
                cairo_line_to(cr, 0, 0);
                cairo_close_path(cr);
                setColor(cr, mix(hex(r.fill), hex("#D6DCEA"), 0.7));
                cairo_fill(cr);
            }
            if (r.peaked) shadeFaces(cr, ridge, W, x0, period);
            cairo_restore(cr);
        }
        cairo_new_path(cr);
        if (wooded) {  // the woods stand out darker than the open hillside they grow on
            traceAcross(cr, W, step, [&](double x) { return ridge.bare(x0 + x); });
            cairo_line_to(cr, W, H);
            cairo_line_to(cr, 0, H);
            cairo_close_path(cr);
            setColor(cr, hex(r.fill));
            cairo_fill(cr);
        }
        if (i == kFieldRange) {
            for (const Field& f : kFields)
                wrapped(period, [&](double off) {
                    double cx = f.x + off - x0;
                    if (cx + f.half < 0 || cx - f.half > W) return;
                    // Steps that follow the hill's contour, narrower as they go down the slope.
                    for (int k = 0; k < 6; ++k) {
                        double half = f.half * std::sqrt(1 - k * k / 40.0), a = cx - half, b = cx + half;
                        auto edge = [&](double x, int n) { return ridge.bare(x0 + x) + 12 + n * 15; };
                        cairo_move_to(cr, a, edge(a, k));
                        for (double x = a; x <= b; x += 6) cairo_line_to(cr, x, edge(x, k));
                        for (double x = b; x >= a; x -= 6) cairo_line_to(cr, x, edge(x, k + 1));
                        cairo_close_path(cr);
                        setColor(cr, k % 2 ? hex("#6B8C5A") : hex("#7A9A62"));
                        cairo_fill_preserve(cr);
                        setColor(cr, alpha(kInk, 0.4));
                        cairo_set_line_width(cr, 1.5);
                        cairo_stroke(cr);
                    }
                });
        }
        if (i == kPagodaRange) {
            for (const Pagoda& p : kPagodas)
                wrapped(period, [&](double off) {
                    double px = p.x + off - x0;
                    if (px > -200 && px < W + 200) pagoda(cr, px, ridge.bare(p.x) + 6, p.scale);
                });
        }
        // Only the ridge is outlined: the parts stand side by side, and an outline down their
        // cut edges would show as a seam between them.
        silhouette(cr);
        setColor(cr, alpha(kInk, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        if (r.mist) {
            // Mist lies over the land only; ATOP keeps the sky above it clear.
            double y = H - r.base;
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 70, 0, y + 30);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.86, 0.9, 0.93, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.6, 0.86, 0.9, 0.93, 0.35);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.86, 0.9, 0.93, 0);
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
            cairo_set_source(cr, g);
            cairo_rectangle(cr, 0, y - 70, W, 100);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_pattern_destroy(g);
        }
    }
}

// How a tower ends at the top and how its face is lit.
enum class Roof { Plant, Setback, Mast, Spire };
enum class Face { Windows, GlassBands };

struct Tower {
    double x, w, h;
    Roof roof;
    Face face;
    double roofHeight;
    bool sign;
};

// Roof pieces stand behind the tower's body, so its top outline closes them off cleanly.
void towerRoof(cairo_t* cr, const Tower& t, double bx, double top, Rgba body) {
    double w = t.w - 6, cx = bx + w / 2;
    switch (t.roof) {
        case Roof::Plant:
            for (double px : {bx + w * 0.15, bx + w * 0.6})
                flat(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, px, top - 14, w * 0.22, 16); },
                    darker(body, 0.15), 2);
            break;
        case Roof::Setback:
            shaded(
                cr,
                [&](cairo_t* c) {
                    cairo_rectangle(c, bx + w * 0.18, top - t.roofHeight, w * 0.64, t.roofHeight + 4);
                },
                body, 4, 2);
            break;
        case Roof::Mast:
            cairo_move_to(cr, cx, top);
            cairo_line_to(cr, cx, top - t.roofHeight);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            glow(cr, cx, top - t.roofHeight, 12, alpha(hex("#FF3A3A"), 0.8));
            break;
        case Roof::Spire:
            flat(
                cr,
                [&](cairo_t* c) {
                    polygon(c,
                            {{bx + w * 0.25, top + 2}, {cx, top - t.roofHeight}, {bx + w * 0.75, top + 2}});
                },
                body, 2);
            break;
    }
}

void towerFace(cairo_t* cr, const Tower& t, double bx, double top, double H, int r) {
    double w = t.w - 6;
    if (t.face == Face::GlassBands) {
        for (double y = top + 12; y < H - 10; y += 18)
            flat(
                cr, [&](cairo_t* c) { cairo_rectangle(c, bx + 6, y, w - 12, 5); },
                alpha(hex("#6FD8F0"), 0.45), 0);
        return;
    }
    Rng win(static_cast<uint64_t>(t.x * 7) + r);
    for (double wy = top + 14; wy < H - 20; wy += 22)
        for (double wx = bx + 10; wx < bx + w - 12; wx += 16)
            if (win.uniform() < 0.45)
                flat(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, wx, wy, 7, 10); },
                    win.uniform() < 0.2 ? hex("#FF3EA5") : (r == 2 ? hex("#FFE9A8") : hex("#9FE8FF")), 0);
}

void skyline(cairo_t* cr, double W, double H, double x0, double period, int v) {
    // A hazy far row of bare silhouettes, then three rows of lit towers, farthest first.
    static const char* body[4] = {"#56698A", "#3A4B66", "#25344F", "#17223A"};
    for (int r = -1; r < 3; ++r) {
        Rng row(static_cast<uint64_t>(v) * 131 + r + 1);
        // Towers are laid out over the whole panorama, which repeats: the row starts at an offset
        // so that no tower side falls on a part's edge, and the last tower is widened to meet the
        // first one again one period on.
        const double start = row.uniform(20, 50);
        for (double x = start; x < start + period;) {
            Tower t{x, row.uniform(60, 150), 0, Roof::Plant, Face::Windows, 0, false};
            t.h = r < 0 ? row.uniform(420, 600) : row.uniform(180, 520) - r * 80 + 60 * r;
            if (start + period - (x + t.w) < 60) t.w = start + period - x;
            double pick = row.uniform();
            t.roof = pick < 0.35   ? Roof::Plant
                     : pick < 0.6  ? Roof::Setback
                     : pick < 0.85 ? Roof::Mast
                                   : Roof::Spire;
            t.roofHeight = row.uniform(30, 70);
            t.face = r == 1 && row.uniform() < 0.3 ? Face::GlassBands : Face::Windows;
            t.sign = r == 2 && row.uniform() < 0.3;
            wrapped(period, [&](double off) {
                double bx = x + off - x0;
                if (bx + t.w < -4 || bx > W + 4) return;
                double top = H - t.h - (2 - std::max(r, 0)) * 60;
                Rgba tone = hex(body[r + 1]);
                if (r < 0) {
                    // Far towers are flat haze: no outline, no lights, so they recede.
                    flat(
                        cr, [&](cairo_t* c) { cairo_rectangle(c, bx, top, t.w - 6, H - top); }, tone, 0);
                    if (t.roof == Roof::Spire || t.roof == Roof::Mast)
                        flat(
                            cr,
                            [&](cairo_t* c) {
                                polygon(c, {{bx + t.w * 0.3, top + 1},
                                            {bx + t.w / 2 - 3, top - t.roofHeight},
                                            {bx + t.w * 0.7 - 6, top + 1}});
                            },
                            tone, 0);
                    return;
                }
                towerRoof(cr, t, bx, top, tone);
                shaded(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, bx, top, t.w - 6, H - top); }, tone, 4, 2);
                towerFace(cr, t, bx, top, H, r);
                if (t.sign) {
                    glow(cr, bx + t.w / 2, top + 30, 50, alpha(hex("#3EF2FF"), 0.35));
                    flat(
                        cr, [&](cairo_t* c) { roundRect(c, bx + 8, top + 22, t.w - 22, 14, 4); },
                        hex("#3EF2FF"), 2);
                }
            });
            x += t.w;
        }
    }
}

void drawPanorama(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world"), v = e.integer("variant", 1), part = e.integer("part", 1),
        parts = e.integer("parts", 1);
    double x0 = (part - 1) * e.width, period = parts * e.width;
    if (world == 3)
        skyline(cr, e.width, e.height, x0, period, v);
    else
        hills(cr, e.width, e.height, x0, period, v);
}

const bool registered = registerLook("ground_strip", drawGroundStrip) &&
                        registerLook("far_bg", drawFarBackground) && registerLook("panorama", drawPanorama);

}  // namespace
}  // namespace assetgen
