/*
 * Draws onto a cairo context in layers: colour helpers compute plain RGBA values, path builders
 * add outlines to the current path, and painters fill and stroke them. A painter that takes a
 * shape callback may run it several times, so the callback must build the same path on each call.
 * Painters change the context's colour and line settings without always restoring them, so callers
 * set their own before drawing. The random generator at the end touches no drawing state and gives
 * the same sequence for the same seed.
 */
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

// About 21, 23 and 27 on a 0 to 255 scale.
const Rgba kInk{0.082, 0.09, 0.106, 1};

Rgba hex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return {1, 0, 1, 1};
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
    // Parsing stops at the first character that isn't a hex digit, so "#12G456" ends at the G and
    // is rejected here.
    if (*end != '\0') return {1, 0, 1, 1};
    // Six digits gain an opaque alpha byte so both forms share the shifts below: 8790B2 becomes
    // 8790B2FF, whose red is 0x87, or 135 / 255 = 0.53.
    if (text.size() == 7) v = (v << 8) | 0xFF;
    return {((v >> 24) & 0xFF) / 255.0, ((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0,
            (v & 0xFF) / 255.0};
}

// Alpha is blended as well, and t is not clamped: 0 gives a, 1 gives b, and values outside that
// range extrapolate.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba lighter(Rgba c, double t) {
    // White takes the colour's own alpha, so the blend leaves opacity unchanged.
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgba darker(Rgba c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Rgba alpha(Rgba c, double a) {
    return {c.r, c.g, c.b, a};
}

void setColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void shaded(cairo_t* cr, const PathFn& shape, Rgba base, double rim, double outline) {
    if (outline < 0) {
        // Overlapping parts (puffs, leaves): the outline goes underneath so only the union's edge shows.
        cairo_new_path(cr);
        shape(cr);
        setColor(cr, kInk);
        // The fill later covers the inner half of the stroke, hence the doubling: an outline of -2
        // strokes 4 wide and leaves 2 showing.
        cairo_set_line_width(cr, -outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    // Clipping keeps both tones inside the silhouette and also consumes the path, so the shifted
    // copy below starts from an empty one.
    cairo_clip(cr);
    setColor(cr, darker(base, 0.28));
    cairo_paint(cr);
    // The shape moved up-left leaves the shadow showing along the lower-right rim.
    cairo_save(cr);
    cairo_translate(cr, -rim, -rim);
    shape(cr);
    // Points are transformed as they are added, so restoring the matrix doesn't move the path
    // back.
    cairo_restore(cr);
    setColor(cr, base);
    cairo_fill(cr);
    // Shape minus itself moved down-right is the upper-left rim: the highlight. The moved copy is cut
    // out of a layer rather than paired up by an even-odd fill, so that where the shape's own parts
    // overlap (puffs, joints) no ghost arcs show inside it.
    cairo_push_group(cr);
    setColor(cr, alpha(lighter(base, 0.38), 0.85 * base.a));
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, rim * 0.8, rim * 0.8);
    shape(cr);
    cairo_restore(cr);
    // Clearing affects only the group's layer, not the picture beneath, and popping the group
    // brings the former operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    if (outline > 0) {
        cairo_new_path(cr);
        shape(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

void flat(cairo_t* cr, const PathFn& shape, Rgba fill, double outline, Rgba ink) {
    cairo_new_path(cr);
    shape(cr);
    setColor(cr, fill);
    // A zero or negative width means no outline here, unlike in shaded.
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Larger radii would make the corner arcs overlap: a 20 by 10 box asked for 8 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new subpath, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero radius would make the scale matrix singular and put the context into an error state
    // that stops later drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path keeps its stretch, while a later stroke gets an even line width because the scale
    // is gone.
    cairo_restore(cr);
}

void polygon(cairo_t* cr, std::initializer_list<Pt> pts) {
    bool first = true;
    for (const Pt& p : pts) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first tip straight up when turn is 0. Five points give
        // ten corners 36 degrees apart, outer and inner alternating.
        double a = turn + M_PI * i / points - M_PI / 2;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void limb(cairo_t* cr, Pt a, Pt b, double wa, double wb, double swell) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    // Coinciding ends have no direction to divide by, so only a disc of width wa is drawn.
    if (len < 1e-6) {
        ellipse(cr, a.x, a.y, wa / 2, wa / 2);
        return;
    }
    double ang = std::atan2(dy, dx);
    Pt n{-dy / len, dx / len};
    // The sides bow out by `swell` over the first part of the length, where a muscle sits, and run
    // nearly straight into the narrower end.
    auto control = [&](double t, double sign) {
        // With wa 12, wb 6 and swell 2, the half width is 5 + 2 = 7 at one third and 4 + 0.6 = 4.6
        // at two thirds.
        double half = (wa + (wb - wa) * t) / 2 + swell * (t < 0.5 ? 1.0 : 0.3);
        return Pt{a.x + dx * t + n.x * sign * half, a.y + dy * t + n.y * sign * half};
    };
    cairo_new_sub_path(cr);
    // The outline runs round the cap at a, along the side opposite n, round the cap at b and back
    // along n's side, each piece starting where the last ended.
    cairo_arc(cr, a.x, a.y, wa / 2, ang + M_PI / 2, ang + 3 * M_PI / 2);
    Pt p1 = control(1 / 3.0, -1), p2 = control(2 / 3.0, -1);
    cairo_curve_to(cr, p1.x, p1.y, p2.x, p2.y, b.x - n.x * wb / 2, b.y - n.y * wb / 2);
    cairo_arc(cr, b.x, b.y, wb / 2, ang - M_PI / 2, ang + M_PI / 2);
    Pt q2 = control(2 / 3.0, 1), q1 = control(1 / 3.0, 1);
    cairo_curve_to(cr, q2.x, q2.y, q1.x, q1.y, a.x + n.x * wa / 2, a.y + n.y * wa / 2);
    cairo_close_path(cr);
}

void crescent(cairo_t* cr, double cx, double cy, double rx, double ry, double dx, double dy, double shrink,
              Rgba c) {
    // The separate layer lets the second ellipse cut the first without erasing the background. The
    // current path should be empty on entry, or it would be filled too.
    cairo_push_group(cr);
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, c);
    cairo_fill(cr);
    ellipse(cr, cx + dx, cy + dy, rx * shrink, ry * shrink);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void hazardStripes(cairo_t* cr, double x, double y, double w, double h, Rgba yellow, Rgba dark,
                   double period) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, yellow);
    cairo_paint(cr);
    // Stripes lean right by h, so the first one starts at or before x - h: x 100, h 20 and period
    // 24 give 72. The period must be positive for the loop to advance.
    for (double sx = std::floor((x - h) / period) * period; sx < x + w; sx += period)
        polygon(cr, {{sx, y + h}, {sx + period / 2, y + h}, {sx + period / 2 + h, y}, {sx + h, y}});
    setColor(cr, dark);
    cairo_fill(cr);
    cairo_restore(cr);
    // The border is stroked after the clip is lifted, otherwise its outer half would be cut off.
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // A straight fade would still have 0.55 of the alpha here, so the glow drops faster near its
    // centre.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(p);
}

Rng::Rng(const std::string& seed) : state_(1469598103934665603ull) {
    // Reading bytes as unsigned gives non-ASCII names the same seed whether or not plain char is
    // signed.
    for (unsigned char ch : seed) state_ = (state_ ^ ch) * 1099511628211ull;
    // The xorshift steps can never leave a zero state.
    if (!state_) state_ = 1;
}

uint64_t Rng::next() {
    // xorshift64*: small, fast and the same on every platform.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
}

double Rng::uniform(double lo, double hi) {
    // The top 53 bits fill a double's precision, and dividing by 2 to the 53rd gives a fraction
    // from 0 up to but not including 1.
    return lo + (hi - lo) * ((next() >> 11) * (1.0 / 9007199254740992.0));
}

int Rng::range(int lo, int hiInclusive) {
    // The span counts both ends: range(3, 5) adds a remainder of 0 to 2 to 3. hiInclusive must not
    // be below lo, since lo - 1 would make the divisor zero.
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hiInclusive - lo + 1));
}

}  // namespace assetgen
