/*
 * Computes the repeating curve and draws the outlined strokes and pipes that the backdrops are
 * built from. A bar is an outlined line, a pipe is a shaded rectangle with flanges, and the curve
 * is a sum of sine waves that close over their period.
 */
#include "tools/assetgen/BackdropKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

double wave(double x, double period, uint64_t seed, int octaves, bool peaked) {
    Rng rng(seed);
    double v = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        double ph = rng.uniform(0, 2 * M_PI);
        // Whole cycles per period are what close the curve at the join: octave 0 gets 1 or 2,
        // octave 1 gets 2 or 3, octave 2 gets 4 or 5.
        int cycles = (1 << o) + static_cast<int>(rng.uniform(0, 2));
        // Folding halves a wave's length, so a peaked wave starts from one twice as long.
        double s = std::sin((peaked ? M_PI : 2 * M_PI) * cycles * x / period + ph);
        v += amp * (peaked ? 1 - 2 * std::fabs(s) : s);
        amp *= 0.5;
    }
    return v;
}

void inked(cairo_t* cr, const PathFn& path, double width, Rgba c) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        path(cr);
        setColor(cr, pass ? c : kInk);
        // The ink goes first and 4 wider, leaving 2 points showing on each side.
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

void hazard(cairo_t* cr, double x, double y, double w, double h, Rgba yellow) {
    hazardStripes(cr, x, y, w, h, yellow, hex("#1A1A1C"), 32);
}

void pipe(cairo_t* cr, bool down, double length, double at, double r, Rgba c) {
    cairo_save(cr);
    if (down) {
        // This matrix maps (x, y) to (y, x).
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

}  // namespace assetgen
