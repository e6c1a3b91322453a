// Looks of the machine serpent: head, segments and tail, the holes it comes through and the
// controller plaque.
#include <cmath>
#include <string>

#include "tools/assetgen/BossKit.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

void drawSerpentSigil(cairo_t* cr, const ImageEntry& e) {
    double W = e.width;
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 3, 3, W - 6, W - 6, 10); }, hex("#4E5660"), 4);
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0, x = 16 + t * (W - 32), y = W / 2 + std::sin(t * 2 * M_PI) * 12;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    setColor(cr, kLamp);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W - 16, W / 2, 6, 5); }, kLamp, 1.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W - 14, W / 2 - 1, 1.5, 1.5); }, hex("#FF2A2A"), 0);
}

// The serpent of the facility is a machine: armoured segments on a crawling tread, a jawed steel
// head and a tail that carries its exposed power cell, the one place a star can wound it. Segments
// sit 96 apart and overlap by their coupling collars, so any number of them join into one body, and
// the tread's lugs repeat every 16 so that they run on unbroken from one segment to the next.
const Rgba kSerpentShell = hex("#7D8894"), kSerpentPlate = hex("#5A6470"), kSerpentCore = hex("#3EF2FF");
constexpr double kSerpentLugPitch = 16;

// The coupling collar at an end of a segment, at x, spanning the body's height.
void serpentCollar(cairo_t* cr, double x, double top, double bottom) {
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, x - 7, top, 14, bottom - top, 4); }, kIron, 3);
    rivets(cr, {x, top + 8}, {x, bottom - 8}, 4, kIron);
}

void serpentSegment(cairo_t* cr, double W, double H, int frame) {
    double top = 6, bottom = H - 4;
    // The tread along the belly; it crawls one lug pitch per animation cycle.
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 0, bottom - 20, W, 18); }, kIron, 2);
    cairo_save(cr);
    cairo_rectangle(cr, 0, bottom - 20, W, 18);
    cairo_clip(cr);
    setColor(cr, hex("#1B1F25"));
    for (double x = -kSerpentLugPitch + std::fmod(frame * kSerpentLugPitch / 12, kSerpentLugPitch); x < W;
         x += kSerpentLugPitch)
        polygon(cr, {{x, bottom - 18}, {x + 7, bottom - 18}, {x + 9, bottom - 4}, {x + 2, bottom - 4}});
    cairo_fill(cr);
    cairo_restore(cr);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.36, top + 12}, {W * 0.6, 1}, {W * 0.64, top + 12}});
        },
        hex("#C3CAD3"), 2);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 8, top + 4, W - 16, bottom - top - 12, 30); }, kSerpentShell, 6);
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, 24, top + 20);
            cairo_curve_to(c, 34, top + 6, W - 34, top + 6, W - 24, top + 20);
            cairo_curve_to(c, W - 40, top + 28, 40, top + 28, 24, top + 20);
            cairo_close_path(c);
        },
        kSerpentPlate, 3);
    hazardBand(cr, 14, bottom - 32, W - 28, 10);
    // A lamp on the flank, breathing with the cycle.
    double pulse = 0.5 + 0.5 * std::sin(frame * 2 * M_PI / 12);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H * 0.46, 11, 11); }, kIron, 2);
    glow(cr, W / 2, H * 0.46, 14 + pulse * 6, alpha(kLamp, 0.5 + pulse * 0.3));
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H * 0.46, 6, 6); }, lighter(kLamp, 0.3 * pulse), 1.5);
    rivets(cr, {30, top + 30}, {30, bottom - 38}, 3, kSerpentShell);
    rivets(cr, {W - 30, top + 30}, {W - 30, bottom - 38}, 3, kSerpentShell);
    serpentCollar(cr, 4, top + 8, bottom - 2);
    serpentCollar(cr, W - 4, top + 8, bottom - 2);
}

// The tail tapers from a collar that meets the last segment to a blade at the tip (right; the game
// flips it for runs to the right), with the power cell glowing in a cage.
void serpentTail(cairo_t* cr, double W, double H, int frame) {
    double top = 6, bottom = H - 4, mid = (top + bottom) / 2;
    double pulse = 0.5 + 0.5 * std::sin(frame * 2 * M_PI / 12);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.7, mid - 6}, {W - 1, mid - 16}, {W * 0.86, mid + 4}});
        },
        hex("#C3CAD3"), 2);
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, 6, top);
            cairo_curve_to(c, W * 0.5, top + 6, W * 0.7, mid - 8, W - 6, mid + 2);
            cairo_curve_to(c, W * 0.7, mid + 12, W * 0.5, bottom - 4, 6, bottom);
            cairo_close_path(c);
        },
        kSerpentShell, 5);
    hazardBand(cr, 12, bottom - 22, W * 0.42, 9);
    glow(cr, W * 0.4, mid, 26 + pulse * 8, alpha(kSerpentCore, 0.55 + pulse * 0.3));
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.4, mid, 14, 14); }, lighter(kSerpentCore, 0.3 * pulse), 2.5);
    setColor(cr, kInk);  // the cage over the cell
    cairo_set_line_width(cr, 2.5);
    for (double dx : {-6.0, 0.0, 6.0}) {
        cairo_move_to(cr, W * 0.4 + dx, mid - 14 + std::abs(dx) * 0.4);
        cairo_line_to(cr, W * 0.4 + dx, mid + 14 - std::abs(dx) * 0.4);
    }
    cairo_stroke(cr);
    serpentCollar(cr, 4, top + 8, bottom - 2);
}

// The head faces left (the game flips it for runs to the right); the lower jaw drops open over the
// frames on a hinge by the neck. The neck collar matches the segments' so the first one joins on.
void serpentHead(cairo_t* cr, double W, double H, int frame) {
    double open = frame / 9.0 * 0.28, hingeX = W * 0.7, hingeY = H * 0.62;
    // The throat shows between the upper jaw and the dropped lower one.
    double tipX = -W * 0.6, tipY = 4;
    Pt tip{hingeX + tipX * std::cos(open) + tipY * std::sin(open),
           hingeY - tipX * std::sin(open) + tipY * std::cos(open)};
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{hingeX, hingeY - 8}, {14, H * 0.54}, tip});
        },
        hex("#5A0F14"), 2);
    glow(cr, W * 0.4, H * 0.6 + open * 30, 16 + open * 40, alpha(hex("#FF5A1F"), open * 2));
    cairo_save(cr);
    cairo_translate(cr, hingeX, hingeY);
    cairo_rotate(cr, -open);
    for (int t = 0; t < 5; ++t)
        flat(
            cr,
            [&](cairo_t* c) {
                double x = -W * 0.6 + 4 + t * 16;
                polygon(c, {{x, 6}, {x + 5, -8}, {x + 10, 6}});
            },
            hex("#E6EBF0"), 1.5);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{8, -8}, {-W * 0.62, 4}, {-W * 0.64, 14}, {-W * 0.56, 24}, {10, 30}, {W * 0.12, 12}});
        },
        kSerpentPlate, 4);
    hazardBand(cr, -W * 0.5, 12, W * 0.3, 7);
    cairo_restore(cr);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W - 6, 12},
                        {W * 0.5, 10},
                        {W * 0.22, 24},
                        {4, H * 0.46},
                        {6, H * 0.56},
                        {W * 0.74, H * 0.6},
                        {W - 6, H - 10}});
        },
        kSerpentShell, 6);
    for (int t = 0; t < 5; ++t)  // upper fangs
        flat(
            cr,
            [&](cairo_t* c) {
                double x = 14 + t * 17;
                polygon(c, {{x, H * 0.54}, {x + 6, H * 0.54 + 13 - t}, {x + 11, H * 0.55}});
            },
            hex("#E6EBF0"), 1.5);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.44, 14}, {W * 0.8, 12}, {W * 0.8, 34}, {W * 0.5, 32}});
        },
        kSerpentPlate, 3);
    // The eye: an angry red visor slit under a brow plate.
    glow(cr, W * 0.38, H * 0.34, 20, alpha(hex("#FF2A2A"), 0.6));
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.28, H * 0.3}, {W * 0.48, H * 0.32}, {W * 0.46, H * 0.4}, {W * 0.3, H * 0.38}});
        },
        hex("#FF2A2A"), 2);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c,
                    {{W * 0.24, H * 0.26}, {W * 0.52, H * 0.24}, {W * 0.5, H * 0.3}, {W * 0.27, H * 0.31}});
        },
        kIron, 2);
    vents(cr, W * 0.56, H * 0.36, 3, 5, 14);
    rivets(cr, {W * 0.2, H * 0.5}, {W * 0.7, H * 0.55}, 6, kSerpentShell);
    serpentCollar(cr, W - 6, 12, H - 10);
}

void drawSerpent(cairo_t* cr, const ImageEntry& e) {
    std::string part = e.text("part");
    int f = e.integer("frame");
    if (part == "head")
        serpentHead(cr, e.width, e.height, f);
    else if (part == "tail")
        serpentTail(cr, e.width, e.height, f);
    else
        serpentSegment(cr, e.width, e.height, f);
}

void drawHole(cairo_t* cr, const ImageEntry& e) {
    int side = e.integer("side", 1);
    bool upper = e.integer("upper");
    double W = e.width, H = e.height;
    if (upper) {
        // The arena-side rim: a riveted steel collar.
        shaded(
            cr, [&](cairo_t* c) { roundRect(c, 4, 2, W - 8, H - 4, 8); }, hex("#7D8894"), 4);
        for (int i = 0; i < 5; ++i)
            flat(
                cr, [&, i](cairo_t* c) { ellipse(c, W / 2, 16 + i * 29, 3, 3); }, hex("#C3CAD3"), 1);
        return;
    }
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 2, 2, W - 4, H - 4, 20); }, hex("#5A6470"), 5);
    double cx = side == 1 ? W * 0.58 : W * 0.42;
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, H / 2, W * 0.36, H * 0.4); }, hex("#0B0E12"), 3);
    glow(cr, cx, H / 2, W * 0.3, alpha(kLamp, 0.18));
}

const bool registered = registerLook("serpent_sigil", drawSerpentSigil) &&
                        registerLook("serpent", drawSerpent) && registerLook("hole", drawHole);

}  // namespace
}  // namespace assetgen
