/*
 * Paints small fittings straight onto the caller's cairo context, on top of what is already there,
 * in colours it shares with other code. Nothing is kept between calls except the position of the
 * Rng handed to the smoke.
 */
#include "tools/assetgen/BossKit.h"

namespace assetgen {

void crossedEye(cairo_t* cr, Pt a, Pt b) {
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_move_to(cr, b.x, a.y);
    cairo_line_to(cr, a.x, b.y);
    cairo_stroke(cr);
}

const Rgba kHull = hex("#7D8894"), kHullDark = hex("#5A6470"), kIron = hex("#3A4048"),
           kHazard = hex("#E8B923"), kRust = hex("#8C4A2F"), kLamp = hex("#4FA3FF"), kSoot = hex("#2A2624");

void rivets(cairo_t* cr, Pt a, Pt b, int n, Rgba plate) {
    for (int i = 0; i < n; ++i) {
        // A single rivet sits midway, since i / (n - 1) would divide by zero; n = 3 gives 0, 0.5
        // and 1, both ends included.
        double t = n == 1 ? 0.5 : double(i) / (n - 1);
        flat(
            cr, [&](cairo_t* c) { ellipse(c, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 2.2, 2.2); },
            lighter(plate, 0.35), 1);
    }
}

void hazardBand(cairo_t* cr, double x, double y, double w, double h, double grime) {
    hazardStripes(cr, x, y, w, h, mix(kHazard, kSoot, grime), mix(kInk, kSoot, grime), h * 1.6);
}

void vents(cairo_t* cr, double x, double y, int n, double w, double h) {
    for (int i = 0; i < n; ++i)
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x + i * (w + 4), y, w, h, w / 2); }, hex("#15191E"), 1.5);
}

void smokePlume(cairo_t* cr, double x, double y, int puffs, Rng& rng) {
    for (int i = puffs - 1; i >= 0; --i) {
        // The square term makes the drift speed up with height: apart from the jitter, puff 2 is
        // 34 right, 18 up and 15 in radius.
        double px = x + i * 12 + i * i * 2.5 + rng.uniform(-2, 2), py = y - i * 9, r = 8 + i * 3.5;
        shaded(
            cr, [&](cairo_t* c) { ellipse(c, px, py, r, r * 0.88); },
            mix(hex("#3E3B39"), hex("#9A9693"), double(i) / puffs), 3);
    }
}

}  // namespace assetgen
