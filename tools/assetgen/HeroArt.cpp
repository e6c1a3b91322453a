// Looks of the character: every animation frame as a pose of the figure, its clone, the shock frames,
// and the death effects (ground mark, exploding body, shadow).
#include <cmath>

#include "tools/assetgen/Figure.h"
#include "tools/assetgen/Looks.h"

namespace assetgen {
namespace {

// Draws the character and its death effects with cairo, taking the variant of each picture from
// fields of its ImageEntry. A hero frame is built in layers: the canvas is scaled to a 100x110
// box, a named pose and a skin's colours go to drawFigure, and flame, web or sparks are painted
// around it. The death pictures reuse the same poses with a default style and place the 100x110
// box in their frame by translation instead of scaling. Scatter comes from an Rng seeded by frame
// number or image name. The static at the end registers the draw functions under their look names.
FigureStyle styleFor(const std::string& skin) {
    // Only the fields that differ are set, so a skin other than clone or shock, such as the
    // default "normal", keeps the style as constructed.
    FigureStyle st;
    if (skin == "clone") {
        st.body = hex("#6B2FA0");
        st.nearLimb = hex("#8A4CC2");
        st.scarf = hex("#2A1040");
        st.eye = hex("#FF2A2A");
    } else if (skin == "shock") {
        st.body = hex("#1B3A5C");
        st.nearLimb = hex("#2D5C8A");
        st.ink = hex("#8FE3FF");
        st.inkWidth = 2.5;
        st.eye = hex("#E8FBFF");
    }
    return st;
}

void jetpack(cairo_t* cr, const Pose& p, int flame) {
    // The pack sits on the back, below the shoulders; its flame points down.
    double x = p.hipX - 16, y = p.hipY - 26;
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, x, y, 12, 24, 3); }, hex("#7D8894"), 2);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, x + 2, y + 23, 8, 5, 1.5); }, hex("#4A525C"), 1.5);
    // The two frames alternate a short flame that flares into two tongues with a long narrow one
    // that leans the other way and sheds a puff, so the flicker reads at a glance.
    bool flare = flame == 1;
    double len = flare ? 22 : 36, wide = flare ? 8 : 4.5, wob = flare ? -2 : 3;
    // The returned path function copies w, l and tipShift because it outlives this call; capturing
    // them by reference would leave it reading dead parameters.
    auto flamePath = [&](double w, double l, double tipShift) {
        return [=](cairo_t* c) {
            double tx = x + 6 + wob + tipShift;
            cairo_move_to(c, x + 6 - w, y + 28);
            // Both curves reach the tip from a control point straight above it, which makes the
            // tongue end in a sharp point however far tx is shifted.
            cairo_curve_to(c, x + 6 - w, y + 28 + l * 0.5, tx, y + 28 + l * 0.8, tx, y + 28 + l);
            cairo_curve_to(c, tx, y + 28 + l * 0.8, x + 6 + w, y + 28 + l * 0.5, x + 6 + w, y + 28);
            cairo_close_path(c);
        };
    };
    glow(cr, x + 6, y + 28 + len * 0.45, flare ? 20 : 16, alpha(hex("#FFB347"), 0.6));
    if (flare) {
        // With wob at -2 the two orange tongues end at x - 1 and x + 10, and the short yellow core
        // is painted over the place where they join.
        flat(cr, flamePath(wide, len, -5), hex("#FF6A1F"), 1.5);
        flat(cr, flamePath(wide * 0.8, len * 0.8, 6), hex("#FF6A1F"), 1.5);
        flat(cr, flamePath(wide * 0.55, len * 0.5, 0), hex("#FFE08A"), 0);
    } else {
        flat(cr, flamePath(wide, len, 0), hex("#FF6A1F"), 1.5);
        flat(cr, flamePath(wide * 0.5, len * 0.7, 0), hex("#FFE08A"), 0);
        flat(
            cr, [&](cairo_t* c) { ellipse(c, x + 1, y + 28 + len * 0.8, 2.6, 3.2); }, hex("#FFB347"), 1.2);
    }
}

void web(cairo_t* cr, double w, double h) {
    // Sticky strands over the caught figure, anchored beyond the frame's corners.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rgba strand = alpha(hex("#F4F1E8"), 0.9);
    Pt c{w / 2, h * 0.5};
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5 + 0.2;
        setColor(cr, strand);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, c.x + std::cos(a) * 70, c.y + std::sin(a) * 70);
        cairo_stroke(cr);
    }
    for (int ring = 1; ring <= 4; ++ring) {
        double r = ring * 11;
        cairo_new_path(cr);
        // Eleven points for ten spokes: the last repeats the first to close the ring. That works
        // because both indices are even and so get the full radius, while odd spokes are pulled in
        // to 0.9.
        for (int i = 0; i <= 10; ++i) {
            double a = i * M_PI / 5 + 0.2;
            double rr = r * (i % 2 ? 0.9 : 1.0);
            if (i == 0)
                cairo_move_to(cr, c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
            else
                cairo_line_to(cr, c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
        }
        setColor(cr, alpha(strand, 0.8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void sparks(cairo_t* cr, double w, double h, int frame) {
    // The seed depends on the frame alone, so frames 1 and 2 get different bolts (seeds 7936 and
    // 15855) and a redraw starts from the same seed.
    Rng rng(static_cast<uint64_t>(frame) * 7919 + 17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 7; ++i) {
        // Only the start is kept inside the margin; three steps of up to 9 can carry a bolt as far
        // as 27 from it on either axis, past the frame's edge.
        double x = rng.uniform(8, w - 8), y = rng.uniform(10, h - 10);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 3; ++k) {
            x += rng.uniform(-9, 9);
            y += rng.uniform(-9, 9);
            cairo_line_to(cr, x, y);
        }
        setColor(cr, hex("#BFF4FF"));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

void drawHero(cairo_t* cr, const ImageEntry& e) {
    // Everything below works in a 100x110 box whatever the image size; a 200x220 image, for
    // example, gets a factor of 2 on both axes.
    cairo_scale(cr, e.width / 100.0, e.height / 110.0);
    std::string poseName = e.text("pose", "idle_1");
    std::string skin = e.text("skin", "normal");
    Pose p = heroPose(poseName);
    FigureStyle st = styleFor(skin);
    if (skin == "shock") {
        glow(cr, 50, 55, 55, alpha(hex("#4FC3FF"), 0.55));
    }
    drawFigure(cr, p, st);
    // Over the figure, so that the scarf streaming back does not hide the pack.
    if (poseName == "jetpack") jetpack(cr, p, e.integer("flame", 1));
    if (poseName == "in_web") web(cr, 100, 110);
    // Any pose but shock_1 takes the second spark pattern, including a pose that is not a shock
    // pose at all.
    if (skin == "shock") sparks(cr, 100, 110, poseName == "shock_1" ? 1 : 2);
}

void bloodPool(cairo_t* cr, double cx, double y, double rx) {
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, y, rx, rx * 0.16); }, hex("#8A0303"), 1.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx - rx * 0.25, y - rx * 0.03, rx * 0.35, rx * 0.05); },
        hex("#C21807"), 0);
}

void drawDeathMark(cairo_t* cr, const ImageEntry& e) {
    int step = e.integer("step");
    // The figure, drawn in a 100x110 box whose feet are on the frame's ground line, falls over.
    cairo_save(cr);
    // Centres the box across the frame and puts its bottom edge on the frame's: a 160x120 frame
    // shifts it by 30 and 10.
    cairo_translate(cr, (e.width - 100) / 2.0, e.height - 110);
    Pose p = heroPose("land");
    p.rotate = step == 0 ? -20 : step == 1 ? -58 : -88;
    if (step == 2) {
        p.armNear = {40, 20};
        p.armFar = {-10, 10};
        p.legNear = {10, 5};
        p.legFar = {-10, 15};
        p.hipY = 62;
        p.lean = 0;
    }
    // Painted before the figure so that the body lies on top. The pool grows and slides left as
    // the body falls: centre 40 and radius 30 at step 1, centre 30 and radius 44 at step 2.
    if (step > 0) bloodPool(cr, 50 - 10 * step, 104, 16 + step * 14);
    drawFigure(cr, p, FigureStyle{});
    cairo_restore(cr);
}

void drawBloodsplosion(cairo_t* cr, const ImageEntry& e) {
    int step = e.integer("step");
    double cx = e.width / 2.0, cy = e.height / 2.0;
    double t = step / 4.0;
    Rng rng(e.name);
    Rgba dark = hex("#8A0303"), bright = hex("#C21807");
    if (step == 0) {
        // The body is still there, bursting.
        cairo_save(cr);
        cairo_translate(cr, cx - 50, cy - 55);
        drawFigure(cr, heroPose("shock_2"), FigureStyle{});
        cairo_restore(cr);
    }
    glow(cr, cx, cy, 40 + 50 * t, alpha(dark, 0.55 * (1 - t * 0.6)));
    int chunks = 14;
    for (int i = 0; i < chunks; ++i) {
        // The spread widens with t: chunks lie 8.4 to 21.6 from the centre at step 0 and 39.2 to
        // 100.8 at step 4. The t * t * 18 below adds a sag like gravity, 4.5 at step 2 and 18 at
        // step 4.
        double a = rng.uniform(0, 2 * M_PI), d = (14 + rng.uniform(0, 22)) * (0.6 + t * 2.2);
        double r = rng.uniform(3, 8) * (1 - t * 0.45);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * 18;
        flat(
            cr, [&](cairo_t* c) { ellipse(c, x, y, r, r * 0.8); }, i % 3 ? dark : bright, 1.5);
        // Chunks 0, 4, 8 and 12 bring a scrap, red for 0 and 8. Scraps take nothing from rng, so
        // leaving them out at step 4 does not shift the numbers drawn after them.
        if (i % 4 == 0 && step < 4) {
            // Scraps of the dark suit and the red scarf fly with the blood.
            double sx = cx + std::cos(a + 0.4) * d * 0.8, sy = cy + std::sin(a + 0.4) * d * 0.8;
            flat(
                cr,
                [&](cairo_t* c) {
                    polygon(c, {{sx, sy}, {sx + 7, sy + 2}, {sx + 3, sy + 7}});
                },
                i % 8 ? hex("#23262B") : hex("#D7263D"), 1.2);
        }
    }
    for (int i = 0; i < 10; ++i) {
        double a = rng.uniform(0, 2 * M_PI), d = (30 + rng.uniform(0, 30)) * (0.5 + t * 1.6);
        setColor(cr, alpha(bright, 0.9 - t * 0.5));
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void drawShadow(cairo_t* cr, const ImageEntry& e) {
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, e.width / 2.0, e.height / 2.0);
    cairo_scale(cr, e.width / 2.0, e.height / 2.0);
    // Cairo fixes a pattern to the user space in force when it becomes the source, so this must
    // follow the scale; that stretches the unit circle's fade into an ellipse filling the frame.
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    // Drops only this function's reference; the context took its own when the source was set.
    cairo_pattern_destroy(p);
}

const bool registered = registerLook("hero", drawHero) && registerLook("death_mark", drawDeathMark) &&
                        registerLook("bloodsplosion", drawBloodsplosion) &&
                        registerLook("shadow", drawShadow);

}  // namespace
}  // namespace assetgen
