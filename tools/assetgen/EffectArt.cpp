// Looks of the effects: the explosion, blood splats, throwing stars, the laser-eyes shot and glows.
#include <cmath>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// Paints from back to front: smoke, glow, three nested fire layers, sparks. The frame number over
// 25 drives all of it; the fire holds full strength up to t = 0.6 and then fades evenly, so frame
// 20 has half.
void drawExplosion(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame");
    double W = e.width, c = W / 2, t = f / 25.0;
    Rng rng(e.name);
    // A flash that swells into a fireball and then into smoke.
    double fire = t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4;
    // The square root makes the ball grow fast at first and then slow down: 0.15 W at frame 0,
    // already 0.216 W at frame 1, and 0.48 W at t = 1, just inside the half width.
    double r = W * (0.15 + 0.33 * std::sqrt(t));
    // Smoke starts at frame 8 (t = 0.32). Its seven angles are taken from the same generator as
    // the sparks below, so changing this loop also moves the sparks.
    if (t > 0.3) {
        for (int i = 0; i < 7; ++i) {
            double a = i * 0.9 + rng.uniform(0, 0.5), d = r * 0.6;
            flat(
                cr,
                [&](cairo_t* k) {
                    ellipse(k, c + std::cos(a) * d, c + std::sin(a) * d - t * 10, r * 0.45, r * 0.4);
                },
                alpha(hex("#4A4A52"), 0.75 * (t - 0.3) / 0.7 + 0.1), 0);
        }
    }
    glow(cr, c, c, r * 1.3, alpha(hex("#FF8A2F"), 0.8 * fire));
    auto puff = [&](double scale) {
        // Captures by value because the returned path runs after this call has ended and its scale
        // is gone.
        return [=, &rng](cairo_t* k) {
            // A fresh generator for each run of the path, seeded by the frame, gives the same
            // outline however often it is run, and the same wobble to all three layers.
            Rng local(static_cast<uint64_t>(f) + 3);
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4, d = r * 0.45 * scale;
                ellipse(k, c + std::cos(a) * d, c + std::sin(a) * d,
                        r * 0.55 * scale * local.uniform(0.8, 1.1), r * 0.5 * scale);
            }
            ellipse(k, c, c, r * 0.7 * scale, r * 0.7 * scale);
            (void)rng;
        };
    };
    if (fire > 0.05) {
        shaded(cr, puff(1.0), alpha(hex("#FF5A1F"), fire), 4, -2 * fire);
        flat(cr, puff(0.7), alpha(hex("#FFB347"), fire), 0);
        flat(cr, puff(0.4), alpha(hex("#FFF3C4"), fire), 0);
    }
    // Sparks last up to frame 17 (t = 0.68) and pull ahead of the fireball, from 1.1 to nearly 1.8
    // times its radius.
    for (int i = 0; i < 8 && t < 0.7; ++i) {
        double a = rng.uniform(0, 2 * M_PI), d = r * (1.1 + t);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, c + std::cos(a) * d, c + std::sin(a) * d, 3, 3); },
            hex("#FFE08A"), 1);
    }
}

void drawBloodSplat(cairo_t* cr, const ImageEntry& e) {
    int v = e.integer("variant", 1);
    double W = e.width, c = W / 2;
    Rng rng(e.name);
    Rgba dark = hex("#8A0303"), bright = hex("#C21807");
    flat(
        cr,
        [&](cairo_t* k) {
            // Higher variants get a more ragged pool and more drops: variant 1 has 17 corners and
            // 12 drops.
            int n = 14 + v * 3;
            for (int i = 0; i <= n; ++i) {
                // The closing pass, i == n, draws a radius too, though it adds no corner, and the
                // drops below continue from wherever the generator then stands.
                double a = i * 2 * M_PI / n, r = W * (0.18 + rng.uniform(0, 0.12));
                if (i == n)
                    cairo_close_path(k);
                else if (i == 0)
                    cairo_move_to(k, c + std::cos(a) * r, c + std::sin(a) * r);
                else
                    cairo_line_to(k, c + std::cos(a) * r, c + std::sin(a) * r);
            }
        },
        dark, 0);
    for (int i = 0; i < 10 + v * 2; ++i) {
        double a = rng.uniform(0, 2 * M_PI), d = W * rng.uniform(0.22, 0.46), r = rng.uniform(2, 6);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, c + std::cos(a) * d, c + std::sin(a) * d, r, r); }, dark, 0);
        // Every third drop is tied to the pool by a streak starting at 0.2 W, near the pool's rim;
        // 12 drops give four streaks.
        if (i % 3 == 0) {
            setColor(cr, dark);
            cairo_set_line_width(cr, r * 0.8);
            cairo_move_to(cr, c + std::cos(a) * W * 0.2, c + std::sin(a) * W * 0.2);
            cairo_line_to(cr, c + std::cos(a) * d, c + std::sin(a) * d);
            cairo_stroke(cr);
        }
    }
    flat(
        cr, [&](cairo_t* k) { ellipse(k, c - W * 0.06, c - W * 0.06, W * 0.08, W * 0.05); }, bright, 0);
}

void drawStar(cairo_t* cr, const ImageEntry& e) {
    bool gold = e.text("tone") == "gold";
    double W = e.width, c = W / 2;
    Rgba metal = gold ? hex("#FCA311") : hex("#C3CAD3");
    if (gold) glow(cr, c, c, c, alpha(hex("#FFD36B"), 0.5));
    shaded(
        cr, [&](cairo_t* k) { star(k, c, c, c - 2, c * 0.32, 4, 0.2); }, metal, W * 0.06, W / 40.0 * 2);
    flat(
        cr, [&](cairo_t* k) { ellipse(k, c, c, c * 0.16, c * 0.16); }, hex("#23262B"), W / 40.0 * 1.5);
}

void drawLaserShot(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    glow(cr, W / 2, H / 2, W / 2, alpha(hex("#FF3B3B"), 0.6));
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 0, H / 2 - 3, W, 6, 3); }, hex("#FF3B3B"), 0);
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 0, H / 2 - 1, W, 2, 1); }, hex("#FFE0E0"), 0);
}

void drawGlow(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    Rgba c = hex(e.text("color", "#FFFFFF"));
    // The radius is half the shorter side, so the glow has faded out when it reaches the nearest
    // edges; beyond it cairo extends the last, transparent stop.
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, 0, W / 2, H / 2, std::min(W, H) / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // Drops our own reference only; the context holds one from cairo_set_source.
    cairo_pattern_destroy(p);
}

// The calls run while static objects are initialised. The && chain stops at the first one that
// returns false, leaving the looks after it unregistered.
const bool registered = registerLook("explosion", drawExplosion) &&
                        registerLook("blood_splat", drawBloodSplat) && registerLook("star", drawStar) &&
                        registerLook("laser_shot", drawLaserShot) && registerLook("glow", drawGlow);

}  // namespace
}  // namespace assetgen
