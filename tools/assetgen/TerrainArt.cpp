// Looks of the level's ground: solid tiles per world and tile set, lava and water, and the lava or
// water marker pieces.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

struct TileSet {
    Rgba body, detail, top, accent;
};

// world x tile set: body, inner detail, the top (floor) surface and an accent.
TileSet tileSet(int world, int set) {
    static const char* kSets[4][3][4] = {
        {{"#7A5230", "#5E3D22", "#5E9E3A", "#8FCB5A"},
         {"#6E5A48", "#544436", "#4F8F35", "#86C050"},
         {"#8A5A36", "#6A3F22", "#6FA83F", "#A5D46A"}},
        {{"#5A6470", "#7D8894", "#7D8894", "#E8B923"},
         {"#4E5660", "#6C7682", "#6C7682", "#4FA3FF"},
         {"#5C5450", "#8C4A2F", "#7D7068", "#E8B923"}},
        {{"#2B2130", "#4A3A52", "#4A3A52", "#7B3FA0"},
         {"#31222C", "#52363E", "#52363E", "#FF5A1F"},
         {"#262234", "#3F3A5A", "#3F3A5A", "#5FD0FF"}},
        {{"#1B2A44", "#2E4468", "#2E4468", "#3EF2FF"},
         {"#1E2440", "#3A3468", "#3A3468", "#FF3EA5"},
         {"#18283A", "#2C4A5E", "#2C4A5E", "#E8F4FF"}},
    };
    int w = std::clamp(world, 0, 3), k = std::clamp(set, 1, 3) - 1;
    return {hex(kSets[w][k][0]), hex(kSets[w][k][1]), hex(kSets[w][k][2]), hex(kSets[w][k][3])};
}

void innerDetail(cairo_t* cr, int world, int set, const TileSet& ts, Rng& rng) {
    if (world == 0) {
        // Darker patches of damp soil, pebbles and roots, all kept clear of the edges so neighbouring
        // tiles meet cleanly.
        for (int i = 0; i < 2; ++i) {
            double x = rng.uniform(10, 26), y = rng.uniform(12, 24);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x, y, rng.uniform(5, 8), rng.uniform(3, 5)); },
                alpha(ts.detail, 0.35), 0);
        }
        for (int i = 0; i < 3; ++i) {
            double x = rng.uniform(7, 29), y = rng.uniform(9, 29), r = rng.uniform(2.2, 3.6);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x, y, r * 1.3, r); }, ts.detail, 0);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x - 0.6, y - 0.6, r * 0.6, r * 0.4); },
                lighter(ts.body, 0.2), 0);
        }
    } else if (world == 1) {
        // A riveted plate inset.
        flat(
            cr, [&](cairo_t* c) { roundRect(c, 4, 4, 28, 28, 2); },
            set == 3 ? mix(ts.detail, ts.body, 0.5) : ts.detail, 1, darker(ts.body, 0.35));
        for (Pt p : {Pt{7.5, 7.5}, Pt{28.5, 7.5}, Pt{7.5, 28.5}, Pt{28.5, 28.5}})
            flat(
                cr, [&](cairo_t* c) { ellipse(c, p.x, p.y, 1.6, 1.6); }, lighter(ts.detail, 0.35), 0.8,
                darker(ts.body, 0.4));
        if (set == 2)
            for (int i = 0; i < 3; ++i) {  // grating slots
                flat(
                    cr, [&](cairo_t* c) { roundRect(c, 10, 11 + i * 6, 16, 2.5, 1); }, darker(ts.body, 0.4),
                    0);
            }
        if (set == 3) {  // rust blooms
            for (int i = 0; i < 3; ++i) {
                double x = rng.uniform(8, 28), y = rng.uniform(8, 28);
                flat(
                    cr, [&](cairo_t* c) { ellipse(c, x, y, rng.uniform(2, 4), rng.uniform(1.5, 3)); },
                    alpha(hex("#8C4A2F"), 0.85), 0);
            }
        }
    } else if (world == 2) {
        // Rock facets and a glowing crack.
        for (int i = 0; i < 3; ++i) {
            double x = rng.uniform(6, 26), y = rng.uniform(6, 26), s = rng.uniform(5, 9);
            flat(
                cr,
                [&](cairo_t* c) {
                    polygon(c, {{x, y}, {x + s, y + 1}, {x + s * 0.8, y + s * 0.7}, {x + 1, y + s * 0.8}});
                },
                ts.detail, 0);
        }
        double y = rng.uniform(12, 24);
        cairo_move_to(cr, 5, y);
        cairo_line_to(cr, 14, y + rng.uniform(-4, 4));
        cairo_line_to(cr, 22, y + rng.uniform(-4, 4));
        cairo_line_to(cr, 31, y + rng.uniform(-3, 3));
        setColor(cr, alpha(ts.accent, 0.75));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    } else {
        // Glass panel with a reflection and a thin light seam.
        flat(
            cr, [&](cairo_t* c) { roundRect(c, 3, 3, 30, 30, 2); }, ts.detail, 1, darker(ts.body, 0.3));
        cairo_move_to(cr, 7, 29);
        cairo_line_to(cr, 20, 7);
        cairo_line_to(cr, 25, 7);
        cairo_line_to(cr, 12, 29);
        cairo_close_path(cr);
        setColor(cr, alpha(lighter(ts.detail, 0.5), 0.25));
        cairo_fill(cr);
        flat(
            cr, [&](cairo_t* c) { roundRect(c, 6, 31, 24, 1.4, 0.7); }, alpha(ts.accent, 0.6), 0);
    }
}

void topSurface(cairo_t* cr, int world, const TileSet& ts, Rng& rng) {
    if (world == 0) {
        // A thick turf that hangs over the soil in rounded clumps. The clumps sit at fixed places, a
        // whole number of them across, so that neighbouring floor tiles continue one another.
        auto turf = [](cairo_t* c, double depth) {
            cairo_move_to(c, 0, 0);
            cairo_line_to(c, 36, 0);
            cairo_line_to(c, 36, depth);
            for (int i = 5; i >= 0; --i) {
                double x = i * 6.0, drop = (i % 2) ? 3.5 : 2;
                cairo_curve_to(c, x + 5, depth + drop, x + 1, depth + drop, x, depth);
            }
            cairo_close_path(c);
        };
        flat(
            cr, [&](cairo_t* c) { turf(c, 12); }, darker(ts.top, 0.3), 0);
        flat(
            cr, [&](cairo_t* c) { turf(c, 10.5); }, ts.top, 0);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, 36, 3.5); }, ts.accent, 0);
        setColor(cr, darker(ts.top, 0.25));
        cairo_set_line_width(cr, 1.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 6; ++i) {
            double x = rng.uniform(3, 33);
            cairo_move_to(cr, x, 11);
            cairo_line_to(cr, x + rng.uniform(-2, 2), 5);
        }
        cairo_stroke(cr);
        if (rng.uniform() < 0.45) {
            // Now and then a small flower in the grass.
            double x = rng.uniform(6, 30);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x, 4.5, 1.6, 1.6); },
                rng.uniform() < 0.5 ? hex("#F7E26B") : hex("#F4F1E8"), 0.6);
        }
    } else if (world == 1) {
        // A steel lip with hazard stripes.
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, 36, 7); }, ts.top, 0);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 1, 36, 5);
        cairo_clip(cr);
        for (int i = -1; i < 6; ++i) {
            polygon(cr, {{i * 9.0, 6}, {i * 9.0 + 4.5, 6}, {i * 9.0 + 9, 1}, {i * 9.0 + 4.5, 1}});
        }
        setColor(cr, ts.accent);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, 36, 5); }, lighter(ts.top, 0.1), 0);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, 36, 2); }, ts.accent, 0);
        glow(cr, 18, 1, 16, alpha(ts.accent, 0.35));
    }
}

void drawTile(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world"), set = e.integer("set", 1), edges = e.integer("edges");
    bool bottom = edges & 1, left = edges & 2, right = edges & 4, top = edges & 8;
    TileSet ts = tileSet(world, set);
    Rng rng(e.name);
    cairo_scale(cr, e.width / 36.0, e.height / 36.0);
    setColor(cr, ts.body);
    cairo_paint(cr);
    innerDetail(cr, world, set, ts, rng);
    // Shadow and highlight only on exposed edges: inner edges stay flat so that tiles join.
    if (bottom)
        flat(
            cr, [](cairo_t* c) { cairo_rectangle(c, 0, 31, 36, 5); }, darker(ts.body, 0.3), 0);
    if (right)
        flat(
            cr, [](cairo_t* c) { cairo_rectangle(c, 31, 0, 5, 36); }, darker(ts.body, 0.22), 0);
    if (left)
        flat(
            cr, [](cairo_t* c) { cairo_rectangle(c, 0, 0, 3, 36); }, lighter(ts.body, 0.12), 0);
    if (top) topSurface(cr, world, ts, rng);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    if (top) {
        cairo_move_to(cr, 0, 1);
        cairo_line_to(cr, 36, 1);
    }
    if (bottom) {
        cairo_move_to(cr, 0, 35);
        cairo_line_to(cr, 36, 35);
    }
    if (left) {
        cairo_move_to(cr, 1, 0);
        cairo_line_to(cr, 1, 36);
    }
    if (right) {
        cairo_move_to(cr, 35, 0);
        cairo_line_to(cr, 35, 36);
    }
    cairo_stroke(cr);
}

void drawLiquid(cairo_t* cr, const ImageEntry& e) {
    bool lava = e.text("kind") == "lava";
    int variant = e.integer("variant");
    Rng rng(e.name);
    cairo_scale(cr, e.width / 36.0, e.height / 36.0);
    if (lava) {
        // Lava glows: the one place besides skies where a gradient belongs.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 36);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.76, 0.28);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.35, 0.12);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        for (int i = 0; i < 3; ++i) {  // darker crust swirls
            double y = 6 + i * 11 + rng.uniform(-2, 2), ph = rng.uniform(0, 6);
            cairo_move_to(cr, 0, y + 2 * std::sin(ph));
            for (int x = 3; x <= 36; x += 3) cairo_line_to(cr, x, y + 2 * std::sin(ph + x * 0.35));
            setColor(cr, alpha(hex("#C2330F"), 0.6));
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 2 + variant % 3; ++i) {
            double x = rng.uniform(6, 30), y = rng.uniform(6, 30), r = rng.uniform(1.8, 3.6);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x, y, r, r); }, hex("#FFE08A"), 1, hex("#E0481A"));
        }
    } else {
        setColor(cr, alpha(hex("#1F9C9A"), 0.72));
        cairo_paint(cr);
        for (int i = 0; i < 3; ++i) {
            double y = 5 + i * 11 + rng.uniform(-2, 2), x0 = rng.uniform(0, 10);
            cairo_move_to(cr, x0, y);
            cairo_curve_to(cr, x0 + 5, y - 2.5, x0 + 9, y + 2.5, x0 + 15, y);
            setColor(cr, alpha(hex("#BFF3EE"), 0.55));
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 1 + variant % 2; ++i) {
            double x = rng.uniform(6, 30), y = rng.uniform(8, 30);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x, y, 1.5, 1.5); }, alpha(hex("#E6FFFB"), 0.7), 0);
        }
    }
    if (variant == 0) {
        // The marker piece of a level grid: the same texture with its kind spelt out.
        setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, 1, 1, 34, 34);
        cairo_stroke(cr);
    }
}

const bool registered = registerLook("tile", drawTile) && registerLook("liquid", drawLiquid);

}  // namespace
}  // namespace assetgen
