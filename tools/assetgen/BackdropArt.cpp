// Looks of the backgrounds below the ground line and far behind it: the ground strips and the far
// backgrounds, both repeating in both directions. The panoramas and the world 1 halls have files
// of their own.
#include <cmath>
#include <vector>

#include "tools/assetgen/BackdropKit.h"
#include "tools/assetgen/HallArt.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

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

const bool registered =
    registerLook("ground_strip", drawGroundStrip) && registerLook("far_bg", drawFarBackground);

}  // namespace
}  // namespace assetgen
