// Looks of the backgrounds: the ground strip below the ground line, the far backgrounds that repeat
// in both directions, and the sky-less panoramas of world 0 and world 3 (their sky stays clear so
// that the sky gradient and the clouds show through).
#include <cmath>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// A smooth curve that repeats every `period` points: the joins of repeated images do not show.
double wave(double x, double period, uint64_t seed, int octaves = 4) {
    Rng rng(seed);
    double v = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        double ph = rng.uniform(0, 2 * M_PI);
        int cycles = (1 << o) + static_cast<int>(rng.uniform(0, 2));
        v += amp * std::sin(2 * M_PI * cycles * x / period + ph);
        amp *= 0.5;
    }
    return v;
}

// Draws `fn` at x and one period to either side, so features cut by an edge come back on the other.
template <typename Fn>
void wrapped(double period, Fn fn) {
    fn(-period);
    fn(0.0);
    fn(period);
}

void drawGroundStrip(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world"), v = e.integer("variant", 1);
    double W = e.width, H = e.height;
    Rng rng(e.name);
    static const char* base[4] = {"#6A4628", "#3C434C", "#241B29", "#142036"};
    static const char* layer[4] = {"#5A3A20", "#4E5660", "#332638", "#1B2A44"};
    setColor(cr, hex(base[world]));
    cairo_paint(cr);
    // Strata that darken with depth.
    for (int i = 0; i < 5; ++i) {
        double y = 40 + i * 90;
        cairo_move_to(cr, 0, y + 8 * wave(0, W, 11 + i + v * 7, 2));
        for (double x = 8; x <= W; x += 8) cairo_line_to(cr, x, y + 8 * wave(x, W, 11 + i + v * 7, 2));
        cairo_line_to(cr, W, H);
        cairo_line_to(cr, 0, H);
        cairo_close_path(cr);
        setColor(cr, alpha(darker(hex(layer[world]), 0.1 * i), 0.55));
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        double x = rng.uniform(0, W), y = rng.uniform(30, H - 10), r = rng.uniform(3, 9);
        wrapped(W, [&](double off) {
            if (world == 0)
                flat(
                    cr, [&](cairo_t* c) { ellipse(c, x + off, y, r * 1.4, r); }, hex("#8A6A4A"), 1.5);
            else if (world == 1)
                flat(
                    cr, [&](cairo_t* c) { roundRect(c, x + off, y, r * 4, r * 2, 2); }, hex("#5A6470"), 1.5);
            else if (world == 2)
                flat(
                    cr, [&](cairo_t* c) { ellipse(c, x + off, y, r * 0.6, r * 0.6); },
                    alpha(hex("#FF5A1F"), 0.5), 0);
            else
                flat(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, x + off, y, 3, r * 2); },
                    alpha(hex("#3EF2FF"), 0.35), 0);
        });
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
    if (world == 1) {
        for (double x = 0; x < W; x += 32) {
            flat(
                cr,
                [&](cairo_t* c) {
                    polygon(c, {{x, 14}, {x + 16, 14}, {x + 24, 6}, {x + 8, 6}});
                },
                hex("#E8B923"), 0);
        }
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, 1.5);
    cairo_line_to(cr, W, 1.5);
    cairo_stroke(cr);
}

void hallTile(cairo_t* cr, double W, double H, int v) {
    // Industrial hall: wall panels, girders, windows with blue lamps; repeats in both directions.
    setColor(cr, v == 3 ? hex("#3A3430") : hex("#2E343C"));
    cairo_paint(cr);
    for (double y = 0; y < H; y += 128)
        for (double x = 0; x < W; x += 128)
            flat(
                cr, [&](cairo_t* c) { roundRect(c, x + 6, y + 6, 116, 116, 4); },
                v == 2 ? hex("#343C46") : hex("#39414B"), 2, hex("#23282E"));
    for (double x = 64; x < W; x += 256) {
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x - 14, 0, 28, H); }, hex("#4E5660"), 4, 2);
        for (double y = 0; y < H; y += 64) {
            setColor(cr, hex("#3C434C"));
            cairo_set_line_width(cr, 4);
            cairo_move_to(cr, x - 12, y);
            cairo_line_to(cr, x + 12, y + 32);
            cairo_line_to(cr, x - 12, y + 64);
            cairo_stroke(cr);
        }
    }
    for (double y = 96; y < H; y += 256)
        for (double x = 160; x < W; x += 256) {
            flat(
                cr, [&](cairo_t* c) { roundRect(c, x, y, 60, 90, 6); }, hex("#1B2530"), 3);
            glow(cr, x + 30, y - 16, 40, alpha(hex("#4FA3FF"), 0.45));
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x + 30, y - 16, 8, 5); }, hex("#4FA3FF"), 2);
        }
    for (double y = 200; y < H; y += 512) {
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, y, W, 22); },
            v == 3 ? hex("#8C4A2F") : hex("#5A6470"), 4, 2);
    }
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
        for (double ox : {-W, 0.0, W})
            for (double oy : {-H, 0.0, H}) glow(cr, x + ox, y + oy, 150, alpha(glowC, 0.22));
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

void hills(cairo_t* cr, double W, double H, double x0, double period, int v) {
    // Three ranges of hills, farthest first; x0 places this part within the whole panorama.
    static const char* colors[3] = {"#8B8FA8", "#5F7A6A", "#3F5F45"};
    for (int r = 0; r < 3; ++r) {
        double base = H - 330 + r * 110, amp = 120 - r * 30;
        auto ridge = [&] {
            for (double x = 0; x <= W; x += 8)
                cairo_line_to(cr, x, base - amp * (0.5 + 0.5 * wave(x0 + x, period, 100 + r * 13 + v, 4)));
        };
        cairo_move_to(cr, 0, H);
        ridge();
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        setColor(cr, hex(colors[r]));
        cairo_fill(cr);
        // Only the ridge is outlined: the parts stand side by side, and an outline down their
        // cut edges would show as a seam between them.
        cairo_new_path(cr);
        ridge();
        setColor(cr, alpha(kInk, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // A pagoda on the middle range, once per panorama.
    double px = 2300 - x0;
    if (px > -200 && px < W + 200) {
        double by = H - 330 + 110 - 90 * (0.5 + 0.5 * wave(2300, period, 100 + 13 + v, 4));
        for (int f = 0; f < 4; ++f) {
            double w = 90 - f * 16, y = by - f * 42;
            flat(
                cr, [&](cairo_t* c) { cairo_rectangle(c, px - w / 2 + 10, y - 30, w - 20, 30); },
                hex("#4A3F52"), 2);
            flat(
                cr,
                [&](cairo_t* c) {
                    polygon(c, {{px - w / 2 - 12, y - 26},
                                {px + w / 2 + 12, y - 26},
                                {px + w / 2 - 6, y - 42},
                                {px - w / 2 + 6, y - 42}});
                },
                hex("#6E3A3A"), 2);
        }
    }
}

void skyline(cairo_t* cr, double W, double H, double x0, double period, int v) {
    static const char* body[3] = {"#3A4B66", "#25344F", "#17223A"};
    for (int r = 0; r < 3; ++r) {
        Rng row(static_cast<uint64_t>(v) * 131 + r);
        // Buildings are laid out over the whole panorama, which repeats: the row starts at an offset
        // so that no building side falls on a part's edge, and the last building is widened to meet the
        // first one again one period on.
        const double start = row.uniform(20, 50);
        for (double x = start; x < start + period;) {
            double w = row.uniform(60, 150), h = row.uniform(180, 520) - r * 80 + 60 * r;
            if (start + period - (x + w) < 60) w = start + period - x;
            bool sign = row.uniform() < 0.3;
            wrapped(period, [&](double off) {
                double bx = x + off - x0;
                if (bx + w < -4 || bx > W + 4) return;
                double top = H - h - (2 - r) * 60;
                shaded(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, bx, top, w - 6, H - top); }, hex(body[r]), 4, 2);
                Rng win(static_cast<uint64_t>(x * 7) + r);
                for (double wy = top + 14; wy < H - 20; wy += 22)
                    for (double wx = bx + 10; wx < bx + w - 18; wx += 16)
                        if (win.uniform() < 0.45)
                            flat(
                                cr, [&](cairo_t* c) { cairo_rectangle(c, wx, wy, 7, 10); },
                                win.uniform() < 0.2 ? hex("#FF3EA5")
                                                    : (r == 2 ? hex("#FFE9A8") : hex("#9FE8FF")),
                                0);
                if (r == 2 && sign) {
                    glow(cr, bx + w / 2, top + 30, 50, alpha(hex("#3EF2FF"), 0.35));
                    flat(
                        cr, [&](cairo_t* c) { roundRect(c, bx + 8, top + 22, w - 22, 14, 4); },
                        hex("#3EF2FF"), 2);
                }
            });
            x += w;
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
