// Looks of the level's ground: solid tiles per world and tile set, lava and water, and the lava or
// water marker pieces.
#include <algorithm>
#include <cmath>
#include <string>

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

// The inner texture of a tile repeats edge to edge: whatever crosses one side is drawn again on the
// opposite side, so that a wall built of one image shows no seams.
template <typename Fn>
void tiled(Fn fn) {
    for (double oy : {-36.0, 0.0, 36.0})
        for (double ox : {-36.0, 0.0, 36.0}) fn(ox, oy);
}

// Panels 36 wide and 18 high in a running bond: each row's joints sit half a panel from the row
// above, so that a wall reads as one clad surface rather than a grid of squares. `panel` gets the
// panel's top-left corner and its row (0 or 1).
template <typename Fn>
void runningBond(Fn panel) {
    for (int row = 0; row < 2; ++row)
        for (double ox : {-36.0, 0.0, 36.0}) panel(ox + row * 18.0, row * 18.0, row);
}

void strokeLine(cairo_t* cr, Pt a, Pt b, Rgba c, double width) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void facilityTexture(cairo_t* cr, int set, const TileSet& ts, Rng& rng) {
    if (set == 2) {
        // Tread plate: raised lozenges turned alternately, four to a side.
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                double cx = i * 9 + 4.5, cy = j * 9 + 4.5, turn = (i + j) % 2 ? 0.8 : -0.8;
                for (int pass = 0; pass < 2; ++pass) {
                    cairo_save(cr);
                    cairo_translate(cr, cx + (pass ? 0 : 0.7), cy + (pass ? 0 : 0.7));
                    cairo_rotate(cr, turn);
                    ellipse(cr, 0, 0, 3.8, 1.2);
                    cairo_restore(cr);
                    setColor(cr, pass ? lighter(ts.detail, 0.12) : darker(ts.body, 0.4));
                    cairo_fill(cr);
                }
            }
        return;
    }
    // Bolted steel plates; the weathered set streaks with rust from the joints down.
    setColor(cr, darker(ts.body, 0.45));
    cairo_paint(cr);
    Rgba plate = set == 3 ? mix(ts.body, ts.detail, 0.15) : ts.body;
    runningBond([&](double x, double y, int) {
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x + 0.8, y + 0.8, 34.4, 16.4, 1.5); }, plate, 0);
        strokeLine(cr, {x + 2, y + 2}, {x + 34, y + 2}, lighter(plate, 0.22), 1.2);
        strokeLine(cr, {x + 2, y + 16}, {x + 34, y + 16}, darker(plate, 0.22), 1.2);
        for (double rx : {x + 4, x + 32})
            flat(
                cr, [&](cairo_t* c) { ellipse(c, rx, y + 9, 1.5, 1.5); }, lighter(ts.detail, 0.3), 0.8,
                darker(ts.body, 0.45));
    });
    if (set == 3) {
        Rgba rust = hex("#8C4A2F");
        for (int i = 0; i < 4; ++i) {
            double x = rng.uniform(0, 36), y = rng.uniform(0, 36), len = rng.uniform(7, 15),
                   w = rng.uniform(1.4, 2.6);
            tiled([&](double ox, double oy) {
                flat(
                    cr,
                    [&](cairo_t* c) {
                        limb(c, {x + ox, y + oy}, {x + ox, y + oy + len}, w, 0.6);
                    },
                    alpha(rust, 0.6), 0);
            });
        }
        for (int i = 0; i < 3; ++i) {
            double x = rng.uniform(0, 36), y = rng.uniform(0, 36), rx = rng.uniform(2, 3.5),
                   ry = rng.uniform(1.4, 2.4);
            tiled([&](double ox, double oy) {
                flat(
                    cr, [&](cairo_t* c) { ellipse(c, x + ox, y + oy, rx, ry); }, alpha(rust, 0.8), 0);
            });
        }
    } else {
        for (int i = 0; i < 5; ++i) {  // brushed scratches
            double x = rng.uniform(0, 36), y = rng.uniform(0, 36), len = rng.uniform(5, 11);
            tiled([&](double ox, double oy) {
                strokeLine(cr, {x + ox, y + oy}, {x + ox + len, y + oy - len * 0.15},
                           alpha(lighter(ts.body, 0.4), 0.18), 0.8);
            });
        }
    }
}

void caveTexture(cairo_t* cr, int set, const TileSet& ts, Rng& rng) {
    // Fractured rock: a jittered lattice of stones, three across and four down, each row shifted by
    // half a stone. The lattice wraps, so the stones of one tile fit those of its neighbours.
    constexpr int kCols = 3, kRows = 4;
    Pt jitter[kRows][kCols];
    for (auto& row : jitter)
        for (Pt& p : row) p = {rng.uniform(-2.6, 2.6), rng.uniform(-1.8, 1.8)};
    auto corner = [&](int i, int j) {
        int wi = (i + kCols) % kCols, wj = (j + kRows) % kRows;
        return Pt{i * 12.0 + (j % 2) * 6.0 + jitter[wj][wi].x, j * 9.0 + jitter[wj][wi].y};
    };
    Rgba crack = darker(ts.body, 0.55);
    setColor(cr, crack);
    cairo_paint(cr);
    for (int j = 0; j < kRows; ++j)
        for (int i = -1; i < kCols; ++i) {
            Pt a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
            Rgba tone = mix(ts.body, ts.detail, rng.uniform(0.15, 0.75));
            tiled([&](double ox, double oy) {
                Pt p[4] = {
                    {a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}, {c.x + ox, c.y + oy}, {d.x + ox, d.y + oy}};
                flat(
                    cr,
                    [&](cairo_t* k) {
                        polygon(k, {p[0], p[1], p[2], p[3]});
                    },
                    tone, 1.6, crack);
                strokeLine(cr, {p[0].x + 1.5, p[0].y + 1.6}, {p[1].x - 1.5, p[1].y + 1.6},
                           lighter(tone, 0.22), 1.1);
                strokeLine(cr, {p[3].x + 1.5, p[3].y - 1.6}, {p[2].x - 1.5, p[2].y - 1.6}, darker(tone, 0.3),
                           1.1);
            });
        }
    if (set == 2) {
        // Lava shows through some of the cracks.
        for (int j = 0; j < kRows; j += 2) {
            int i = rng.range(0, kCols - 1);
            Pt a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1);
            tiled([&](double ox, double oy) {
                cairo_move_to(cr, a.x + ox, a.y + oy);
                cairo_line_to(cr, b.x + ox, b.y + oy);
                cairo_line_to(cr, c.x + ox, c.y + oy);
                setColor(cr, alpha(ts.accent, 0.9));
                cairo_set_line_width(cr, 1.1);
                cairo_stroke(cr);
            });
        }
        return;
    }
    // Crystal specks in the purple and the blue rock.
    for (int i = 0; i < 3; ++i) {
        double x = rng.uniform(0, 36), y = rng.uniform(0, 36), s = rng.uniform(1.2, 2);
        tiled([&](double ox, double oy) {
            flat(
                cr,
                [&](cairo_t* k) {
                    polygon(k, {{x + ox, y + oy - s * 1.6},
                                {x + ox + s, y + oy},
                                {x + ox, y + oy + s},
                                {x + ox - s, y + oy}});
                },
                lighter(ts.accent, 0.25), 0.6, crack);
        });
    }
}

void cityTexture(cairo_t* cr, int set, const TileSet& ts) {
    Rgba seam = mix(darker(ts.body, 0.4), ts.accent, 0.3);
    setColor(cr, seam);
    cairo_paint(cr);
    if (set == 2) {
        // A honeycomb of armoured cells, three across and four rows down.
        for (int row = 0; row < 5; ++row)
            for (int col = -1; col < 4; ++col) {
                double cx = col * 12.0 + (row % 2) * 6.0, cy = row * 9.0;
                flat(
                    cr,
                    [&](cairo_t* k) {
                        polygon(k, {{cx, cy - 5.2},
                                    {cx + 5.2, cy - 2.6},
                                    {cx + 5.2, cy + 2.6},
                                    {cx, cy + 5.2},
                                    {cx - 5.2, cy + 2.6},
                                    {cx - 5.2, cy - 2.6}});
                    },
                    mix(ts.body, ts.detail, 0.6), 0);
                strokeLine(cr, {cx - 4, cy - 2.2}, {cx, cy - 4.3}, alpha(lighter(ts.detail, 0.4), 0.5), 0.9);
            }
        return;
    }
    // Smooth cladding panels with glowing joints; the pale set is frosted glass with reflections.
    bool glass = set == 3;
    Rgba panel = glass ? mix(ts.body, ts.detail, 0.8) : mix(ts.body, ts.detail, 0.55);
    runningBond([&](double x, double y, int row) {
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x + 0.9, y + 0.9, 34.2, 16.2, 2.5); }, panel, 0);
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x + 2, y + 2, 32, 5, 2); }, alpha(lighter(panel, 0.3), 0.3),
            0);
        if (glass) {
            cairo_save(cr);
            cairo_rectangle(cr, x + 0.9, y + 0.9, 34.2, 16.2);
            cairo_clip(cr);
            for (double sx : {8.0, 13.0})
                polygon(cr,
                        {{x + sx, y + 17}, {x + sx + 7, y + 1}, {x + sx + 10, y + 1}, {x + sx + 3, y + 17}});
            setColor(cr, alpha(lighter(panel, 0.6), 0.22));
            cairo_fill(cr);
            cairo_restore(cr);
        } else if (row == 0) {
            for (int k = 0; k < 3; ++k)  // vent slits
                flat(
                    cr, [&](cairo_t* c) { roundRect(c, x + 23, y + 8.5 + k * 2.6, 8, 1.3, 0.6); },
                    darker(ts.body, 0.35), 0);
        } else {
            for (int k = 0; k < 2; ++k)  // status lights
                flat(
                    cr, [&](cairo_t* c) { ellipse(c, x + 6 + k * 4, y + 12, 1.2, 1.2); },
                    alpha(ts.accent, k ? 0.5 : 0.95), 0);
        }
    });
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
        facilityTexture(cr, set, ts, rng);
    } else if (world == 2) {
        caveTexture(cr, set, ts, rng);
    } else {
        cityTexture(cr, set, ts);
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
    } else if (world == 2) {
        // A crust of rock lumps, three to a tile so that floors run on, lit from the glowing seam
        // along the top.
        auto crust = [](cairo_t* c, double depth) {
            cairo_move_to(c, 0, 0);
            cairo_line_to(c, 36, 0);
            cairo_line_to(c, 36, depth);
            for (int i = 2; i >= 0; --i) {
                double x = i * 12.0, drop = i == 1 ? 3 : 2;
                cairo_curve_to(c, x + 9, depth + drop, x + 3, depth + drop, x, depth);
            }
            cairo_close_path(c);
        };
        flat(
            cr, [&](cairo_t* c) { crust(c, 8.5); }, darker(ts.body, 0.5), 0);
        flat(
            cr, [&](cairo_t* c) { crust(c, 7); }, lighter(ts.top, 0.08), 0);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, 36, 3.2); }, mix(ts.top, ts.accent, 0.55), 0);
        for (double x : {5.0, 17.0, 29.0})
            flat(
                cr, [&](cairo_t* c) { ellipse(c, x + rng.uniform(-1.5, 1.5), 5, 1.1, 0.8); },
                alpha(lighter(ts.accent, 0.2), 0.8), 0);
    } else {
        // A metal rim over a continuous light strip.
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, 36, 6); }, lighter(ts.top, 0.18), 0);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 2.5, 36, 1); }, alpha(lighter(ts.top, 0.5), 0.5), 0);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 13);
        cairo_pattern_add_color_stop_rgba(g, 0, ts.accent.r, ts.accent.g, ts.accent.b, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, ts.accent.r, ts.accent.g, ts.accent.b, 0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, 6, 36, 7);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 6, 36, 1.6); }, ts.accent, 0);
        for (double x : {9.0, 27.0})
            flat(
                cr, [&](cairo_t* c) { roundRect(c, x - 2, 3.6, 4, 1.6, 0.8); }, lighter(ts.accent, 0.5), 0);
    }
}

void drawTile(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world"), set = e.integer("set", 1), edges = e.integer("edges");
    bool bottom = edges & 1, left = edges & 2, right = edges & 4, top = edges & 8;
    TileSet ts = tileSet(world, set);
    Rng rng(e.name);
    // Outside world 0 the texture follows the tile set, not the image, so that every tile of a set
    // continues the texture of its neighbours.
    Rng texture("texture " + std::to_string(world) + " " + std::to_string(set));
    cairo_scale(cr, e.width / 36.0, e.height / 36.0);
    setColor(cr, ts.body);
    cairo_paint(cr);
    innerDetail(cr, world, set, ts, world == 0 ? rng : texture);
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
        // Light enough in every channel that the game's tint (blood in the water) can turn it red.
        setColor(cr, alpha(hex("#8CD2E6"), 0.72));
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
