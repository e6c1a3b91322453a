#pragma once
// What the backdrops are drawn with: curves and layouts that repeat with their image, so that the
// joins of side-by-side and repeated images do not show, and the facility's bars, pipes and
// warning stripes.

#include "tools/assetgen/Paint.h"

namespace assetgen {

// A smooth curve that repeats every `period` points: the joins of repeated images do not show.
// `peaked` folds each wave into sharp crests, for mountains.
double wave(double x, double period, uint64_t seed, int octaves = 4, bool peaked = false);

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

// Strokes the line `path` draws with its outline, as two strokes, so that lines which meet merge at
// their joints.
void inked(cairo_t* cr, const PathFn& path, double width, Rgba c);

// A straight bar from a to b, outlined.
void bar(cairo_t* cr, Pt a, Pt b, double width, Rgba c);

// Yellow and black warning stripes over a rectangle; they repeat every 32 points, which the widths of
// the repeating images are multiples of.
void hazard(cairo_t* cr, double x, double y, double w, double h, Rgba yellow);

// A pipe across the whole `length` at `at`, past both ends so no outline closes it at an edge, with
// a flange every 128 points. Down the image it is the same pipe with x and y swapped, which keeps the
// light coming from the upper left.
void pipe(cairo_t* cr, bool down, double length, double at, double r, Rgba c);

}  // namespace assetgen
