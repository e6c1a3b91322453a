// Looks of the HUD and menu widgets: control buttons, panels, titles, labelled buttons, toggles,
// world cards, level buttons, digits, power toggles and the results screen's pieces.
#include <cmath>

#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// Draws each HUD and menu widget as a cairo picture, sized from the width and height of an
// ImageEntry and varied by its named values such as text, state or pressed. The functions share no
// changing state: all they need comes from the entry and the colours below. Most build up layers
// from back to front, with flat, shaded and glow for the shapes and drawText on top, so the order
// of calls decides what hides what. Buttons and toggles start from buttonFace, symbols come from
// icon, and locked cards and levels add padlock. The table at the end ties every draw function to
// the look name it is found by.
const Rgba kNavy = hex("#14213D"), kGold = hex("#FCA311"), kWhite{1, 1, 1, 1};

// Draws one named symbol centred on (cx, cy), with every length a fraction of s, so it scales as a
// whole. Some shapes reach 0.64 s from the centre, so s is not a strict bounding size. A name that
// matches no branch, the empty one included, draws nothing. The pen set here serves all stroked
// symbols; only "keys" narrows it.
void icon(cairo_t* cr, const std::string& name, double cx, double cy, double s, Rgba c) {
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    if (name == "left" || name == "right" || name == "up" || name == "play" || name == "next" ||
        name == "back") {
        // The shapes are defined pointing right and turned from there. Cairo's y axis runs
        // downwards, so -90 degrees points up and 180 degrees points left; "right", "play" and
        // "next" keep 0.
        double dir = name == "left" || name == "back" ? M_PI : name == "up" ? -M_PI / 2 : 0;
        cairo_save(cr);
        // Moving the origin to the centre before rotating makes the shape turn about its own
        // middle, not about the image corner.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, dir);
        if (name == "play" || name == "next")
            polygon(cr, {{-s * 0.35, -s * 0.45}, {s * 0.5, 0}, {-s * 0.35, s * 0.45}});
        else
            polygon(cr, {{-s * 0.45, -s * 0.18},
                         {s * 0.05, -s * 0.18},
                         {s * 0.05, -s * 0.45},
                         {s * 0.55, 0},
                         {s * 0.05, s * 0.45},
                         {s * 0.05, s * 0.18},
                         {-s * 0.45, s * 0.18}});
        // Cairo's save and restore do not cover the path, so the turned outline survives this call
        // and is filled next, while later branches and callers get the unrotated axes back.
        cairo_restore(cr);
        cairo_fill(cr);
        if (name == "next") {
            // The bar starts exactly at the triangle's tip: with s = 100 the tip is 50 right of
            // the centre and the bar covers 50 to 64.
            cairo_rectangle(cr, cx + s * 0.5, cy - s * 0.45, s * 0.14, s * 0.9);
            cairo_fill(cr);
        }
    } else if (name == "star") {
        star(cr, cx, cy, s * 0.55, s * 0.18, 4, 0.3);
        cairo_fill(cr);
        // The dark dot goes over the star already filled, so it has to come second. It replaces
        // the current colour, and nothing after it in this branch needs c.
        setColor(cr, {0, 0, 0, 0.6});
        ellipse(cr, cx, cy, s * 0.1, s * 0.1);
        cairo_fill(cr);
    } else if (name == "pause") {
        // The bars cover -0.35 s to -0.11 s and 0.11 s to 0.35 s, which leaves an even gap about
        // the centre. One fill paints both, so roundRect has to add to the path and not restart
        // it.
        roundRect(cr, cx - s * 0.35, cy - s * 0.42, s * 0.24, s * 0.84, s * 0.06);
        roundRect(cr, cx + s * 0.11, cy - s * 0.42, s * 0.24, s * 0.84, s * 0.06);
        cairo_fill(cr);
    } else if (name == "door") {
        cairo_rectangle(cr, cx - s * 0.3, cy - s * 0.45, s * 0.5, s * 0.9);
        cairo_stroke(cr);
        // The arrow starts in the middle of the frame and runs out through its right side at 0.2 s
        // to 0.55 s. The head is a second subpath, which keeps the shaft from being joined to its
        // first corner.
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + s * 0.55, cy);
        cairo_move_to(cr, cx + s * 0.38, cy - s * 0.16);
        cairo_line_to(cr, cx + s * 0.55, cy);
        cairo_line_to(cr, cx + s * 0.38, cy + s * 0.16);
        cairo_stroke(cr);
    } else if (name == "gear") {
        // Eight teeth, 45 degrees apart, run from the ring at 0.3 s out to 0.5 s.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            cairo_move_to(cr, cx + std::cos(a) * s * 0.3, cy + std::sin(a) * s * 0.3);
            cairo_line_to(cr, cx + std::cos(a) * s * 0.5, cy + std::sin(a) * s * 0.5);
        }
        // The teeth are stroked before the ring is begun because cairo_arc draws a line from the
        // current point to the arc's start; stroking clears the path, so no stray spoke appears.
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * M_PI);
        cairo_stroke(cr);
    } else if (name == "bolt") {
        // The outline is point-symmetric: each corner has a partner with both offsets negated,
        // such as (0.1, -0.55) and (-0.1, 0.55). Changing one corner means changing its partner
        // too.
        polygon(cr, {{cx + s * 0.1, cy - s * 0.55},
                     {cx - s * 0.3, cy + s * 0.08},
                     {cx, cy + s * 0.08},
                     {cx - s * 0.1, cy + s * 0.55},
                     {cx + s * 0.3, cy - s * 0.08},
                     {cx, cy - s * 0.08}});
        cairo_fill(cr);
    } else if (name == "menu") {
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx - s * 0.4, cy + i * s * 0.3);
            cairo_line_to(cr, cx + s * 0.4, cy + i * s * 0.3);
        }
        cairo_stroke(cr);
    } else if (name == "replay") {
        // The arc runs clockwise on screen from -36 to 261 degrees, leaving a 63 degree gap at the
        // upper right. The arrowhead below is placed by hand over the start of the arc, so the
        // angles and the triangle must be changed together.
        cairo_arc(cr, cx, cy, s * 0.38, -M_PI * 0.2, M_PI * 1.45);
        cairo_stroke(cr);
        polygon(
            cr,
            {{cx + s * 0.42, cy - s * 0.5}, {cx + s * 0.46, cy - s * 0.1}, {cx + s * 0.08, cy - s * 0.22}});
        cairo_fill(cr);
    } else if (name == "keys") {
        // A keyboard: its frame, two rows of keys and the space bar.
        cairo_set_line_width(cr, s * 0.09);
        roundRect(cr, cx - s * 0.55, cy - s * 0.36, s * 1.1, s * 0.72, s * 0.1);
        cairo_stroke(cr);
        // Columns step by 0.22 s with keys 0.14 s wide, so the last key ends at 0.38 s, inside the
        // frame's 0.55 s. The lower row ends at 0.08 s, above the space bar at 0.16 s. All nine
        // rectangles gather in one path for the single fill.
        for (int row = 0; row < 2; ++row)
            for (int key = 0; key < 4; ++key)
                cairo_rectangle(cr, cx - s * 0.42 + key * s * 0.22, cy - s * 0.24 + row * s * 0.2, s * 0.14,
                                s * 0.12);
        cairo_rectangle(cr, cx - s * 0.28, cy + s * 0.16, s * 0.56, s * 0.1);
        cairo_fill(cr);
    } else if (name == "question") {
        // The only symbol made from a glyph; the colour travels in the text style here, not
        // through the cairo source set above.
        drawText(cr, "?", cx, cy, {Font::Display, s * 1.2, c});
    } else if (name == "speaker" || name == "note" || name == "hand") {
        if (name == "speaker") {
            polygon(cr, {{cx - s * 0.45, cy - s * 0.15},
                         {cx - s * 0.2, cy - s * 0.15},
                         {cx + s * 0.1, cy - s * 0.45},
                         {cx + s * 0.1, cy + s * 0.45},
                         {cx - s * 0.2, cy + s * 0.15},
                         {cx - s * 0.45, cy + s * 0.15}});
            cairo_fill(cr);
            // One sound wave, about 46 degrees to either side of straight right, centred on the
            // wide end of the cone. The fill just before has emptied the path, so no line links
            // the cone to the wave.
            cairo_arc(cr, cx + s * 0.1, cy, s * 0.3, -0.8, 0.8);
            cairo_stroke(cr);
        } else if (name == "note") {
            ellipse(cr, cx - s * 0.2, cy + s * 0.3, s * 0.18, s * 0.14);
            cairo_fill(cr);
            // The stem rises at -0.04 s, just inside the head's right edge at -0.02 s, so the two
            // touch without a gap.
            cairo_move_to(cr, cx - s * 0.04, cy + s * 0.3);
            cairo_line_to(cr, cx - s * 0.04, cy - s * 0.45);
            cairo_line_to(cr, cx + s * 0.35, cy - s * 0.3);
            cairo_stroke(cr);
        } else {
            roundRect(cr, cx - s * 0.3, cy - s * 0.1, s * 0.6, s * 0.55, s * 0.15);
            cairo_fill(cr);
            // Four fingers, 0.13 s wide and 0.155 s apart, end at 0.295 s and so stay within the
            // palm's 0.3 s. They reach down to the centre while the palm starts 0.1 s above it,
            // and this overlap hides the joints.
            for (int i = 0; i < 4; ++i) {
                roundRect(cr, cx - s * 0.3 + i * s * 0.155, cy - s * 0.45, s * 0.13, s * 0.45, s * 0.06);
            }
            cairo_fill(cr);
        }
    }
}

// A rounded button face: navy with a gold rim, darker and 2 points lower when pressed.
void buttonFace(cairo_t* cr, double W, double H, bool pressed, Rgba face = kNavy, Rgba rim = kGold) {
    double drop = pressed ? 2 : 0;
    // The dark lower edge stays put when pressed. It ends at H - 2 while the face ends at H - 6,
    // or at H - 4 when pressed, so the visible edge shrinks from 4 points to 2 and the button
    // seems to sink.
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 3, 6, W - 6, H - 8, H * 0.28); }, darker(face, 0.5), 0);
    Rgba f = pressed ? darker(face, 0.3) : face;
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 3, 2 + drop, W - 6, H - 8, H * 0.28); }, f, 4, 0);
    // Clears whatever path is left so that only the rim is stroked. The rim must repeat the face's
    // rectangle and drop exactly, or the two come apart.
    cairo_new_path(cr);
    roundRect(cr, 3, 2 + drop, W - 6, H - 8, H * 0.28);
    setColor(cr, pressed ? darker(rim, 0.3) : rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Takes the image to be square: the width alone gives both the centre and the radius. The pressed
// look is a denser disc, a stronger ring and a glow, without any shift.
void drawControl(cairo_t* cr, const ImageEntry& e) {
    bool pressed = e.integer("pressed");
    double W = e.width, c = W / 2;
    flat(cr, [&](cairo_t* k) { ellipse(k, c, c, c - 3, c - 3); }, {0, 0, 0, pressed ? 0.62 : 0.4}, 2.5,
         {1, 1, 1, pressed ? 0.95 : 0.55});
    if (pressed) glow(cr, c, c, c - 4, {1, 1, 1, 0.25});
    icon(cr, e.text("symbol"), c, c, W * 0.5, {1, 1, 1, pressed ? 1.0 : 0.9});
}

void drawStatusBar(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    // Light parchment (the game writes black text on it) with the gold border, a portrait on the left.
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 4, 4, W - 8, H - 8, 18); }, hex("#F3E9D2"), 4, kGold);
    // The fill has zero alpha, so this adds only the thin inner line and leaves the parchment as
    // it is.
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 12, 12, W - 24, H - 24, 12); }, {0, 0, 0, 0}, 1.5, hex("#C9A86A"));
    // The portrait sits at fixed x positions and only its y follows the height. Its layers rely on
    // order: disc, head, eye slit, then the scarf across the lower part of the head. The slit is
    // centred on x = 62, not 58, so the face looks to the right.
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 58, H / 2, 38, 38); }, kNavy, 3, kGold);
    // The character's hooded face: white eye slit on charcoal, red scarf.
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 58, H / 2 - 4, 24, 24); }, hex("#23262B"), 2);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 50, H / 2 - 8, 24, 7, 3); }, kWhite, 0);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 36, H / 2 + 16, 44, 10, 4); }, hex("#D7263D"), 2);
    drawText(cr, "TAP TO CLOSE", W - 90, H - 26, {Font::Display, 20, hex("#8A6A3A")});
}

void drawTitle(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    std::string sub = e.text("sub");
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 4, 6, W - 8, H - 12, H * 0.3); }, alpha(kNavy, 0.92), 3, kGold);
    // Without a subtitle the title sits 2 points below the middle; with one it moves up to make
    // room. For H = 100 that is y = 52 alone, or 42 with the subtitle at 78.
    double ty = sub.empty() ? H / 2 + 2 : H * 0.42;
    drawText(cr, e.text("text"), W / 2, ty, {Font::Display, H * 0.62, kWhite, kInk, 2, W - 40});
    if (!sub.empty())
        drawText(cr, sub, W / 2, H * 0.78, {Font::UI, H * 0.16, hex("#C9D2E3"), kInk, 0, W - 40});
}

void drawButton(cairo_t* cr, const ImageEntry& e) {
    bool pressed = e.integer("pressed");
    // The face covers y = 2 to H - 6, so its centre is H / 2 - 2, not H / 2. Icon and text use
    // that centre plus the same drop as buttonFace, which keeps them moving with the face.
    double W = e.width, H = e.height, drop = pressed ? 2 : 0;
    buttonFace(cr, W, H, pressed);
    std::string ic = e.text("icon");
    double textX = W / 2;
    if (!ic.empty()) {
        icon(cr, ic, H * 0.55, H / 2 - 2 + drop, H * 0.42, pressed ? hex("#C9D2E3") : kGold);
        // The text centre moves right to clear the icon. With W = 300 and H = 80 the icon is
        // centred at 44 and ends near 62, while the text is centred at 170 with 212 points of
        // width, so it starts no further left than 64. The width W - H * 1.1 is the same when
        // there is no icon.
        textX = W / 2 + H * 0.25;
    }
    drawText(cr, e.text("text"), textX, H / 2 - 2 + drop,
             {Font::Display, H * 0.52, pressed ? hex("#D0D6E0") : kWhite, kInk, 1.5, W - H * 1.1});
}

// Has no plate behind it. The widest icons end near 0.78 H and the text starts at 0.95 H, so a
// change of the icon size has to keep clear of that start.
void drawLabel(cairo_t* cr, const ImageEntry& e) {
    double H = e.height;
    icon(cr, e.text("icon"), H * 0.45, H / 2, H * 0.6, kGold);
    drawTextLeft(cr, e.text("text"), H * 0.95, H / 2,
                 {Font::Display, H * 0.6, kWhite, kInk, 1.5, e.width - H});
}

void drawToggle(cairo_t* cr, const ImageEntry& e) {
    bool on = e.integer("on");
    double W = e.width, H = e.height;
    buttonFace(cr, W, H, false, on ? hex("#2F7A3F") : hex("#5A2A2E"), on ? hex("#9BE07A") : hex("#E07A7A"));
    // The knob sits at the right end when on and at the left when off, and the text centre moves
    // the other way, to 0.4 W or 0.6 W, so that the two keep apart.
    flat(
        cr, [&](cairo_t* c) { ellipse(c, on ? W - H * 0.45 : H * 0.45, H / 2 - 2, H * 0.26, H * 0.26); },
        kWhite, 2);
    drawText(cr, e.text("text"), on ? W * 0.4 : W * 0.6, H / 2 - 2,
             {Font::Display, H * 0.5, kWhite, kInk, 1.5});
}

void drawSizeToggle(cairo_t* cr, const ImageEntry& e) {
    int n = e.integer("size", 3);
    bool pressed = e.integer("pressed");
    double W = e.width, H = e.height, drop = pressed ? 2 : 0;
    buttonFace(cr, W, H, pressed);
    // Five circles of growing size, the chosen one filled, and the number.
    for (int i = 1; i <= 5; ++i) {
        // Radii grow from 5.6 to 12 while centres stay 17 apart, from x = 35 to 103. From the
        // third circle on neighbours overlap, and the later, larger one lies on top.
        double r = 4 + i * 1.6, x = 18 + i * 17;
        flat(
            cr, [&](cairo_t* c) { ellipse(c, x, H / 2 - 2 + drop, r, r); },
            i <= n ? kGold : alpha(kWhite, 0.15), 1.5, kInk);
    }
    drawText(cr, std::to_string(n), W - 26, H / 2 - 2 + drop, {Font::Pixel, H * 0.34, kWhite, kInk, 1.5});
}

// Draws a closed padlock about (cx, cy), with s as its scale. It sets its own colours and line
// widths, so callers need not prepare any.
void padlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // From 180 to 360 degrees is the upper half of the circle, as y runs downwards.
    cairo_arc(cr, cx, cy - s * 0.2, s * 0.28, M_PI, 2 * M_PI);
    setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.2);
    // The same arc is stroked twice, first wide in ink and then half as wide in grey, which leaves
    // an ink outline on both sides. Preserving the path is what lets the second stroke find it.
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#C3CAD3"));
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, cx - s * 0.4, cy - s * 0.2, s * 0.8, s * 0.6, s * 0.1); },
        hex("#C3CAD3"), s * 0.06);
    flat(
        cr,
        [&](cairo_t* c) {
            ellipse(c, cx, cy + s * 0.05, s * 0.08, s * 0.08);
            cairo_rectangle(c, cx - s * 0.03, cy + s * 0.05, s * 0.06, s * 0.18);
        },
        kInk, 0);
}

// The world value must be 0 to 3, since it indexes the four-entry tables unchecked. Any state
// other than "pressed" or "locked" gives the plain, open card.
void drawWorldCard(cairo_t* cr, const ImageEntry& e) {
    int w = e.integer("world");
    std::string state = e.text("state");
    bool pressed = state == "pressed", locked = state == "locked";
    double W = e.width, H = e.height, drop = pressed ? 2 : 0;
    static const char* sky[4] = {"#93A6B6", "#3C434C", "#2B2130", "#1B2A44"};
    static const char* ground[4] = {"#5E9E3A", "#7D8894", "#4A3A52", "#2E4468"};
    static const char* accent[4] = {"#B5533C", "#E8B923", "#FF5A1F", "#3EF2FF"};
    static const char* names[4] = {"THE BEGINNING", "THE ESCAPE", "THE UNDERWORLD", "THE FUTURE"};
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 4, 8, W - 8, H - 10, 16); }, darker(kNavy, 0.5), 0);
    cairo_save(cr);
    // Clipping to the card's rounded outline lets the paints and picture shapes below run to the
    // edges without spilling over the corners. The picture takes no drop, so on a press the frame
    // and captions move while the picture stays.
    roundRect(cr, 4, 4 + drop, W - 8, H - 10, 16);
    cairo_clip(cr);
    setColor(cr, hex(sky[w]));
    cairo_paint(cr);
    // A small picture of the world.
    if (w == 0) {
        flat(
            cr, [&](cairo_t* c) { ellipse(c, W * 0.3, H * 0.62, W * 0.5, H * 0.2); }, hex("#5F7A6A"), 0);
        flat(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{W * 0.5, H * 0.3}, {W * 0.75, H * 0.45}, {W * 0.25, H * 0.45}});
            },
            hex(accent[0]), 2);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, W * 0.32, H * 0.45, W * 0.36, H * 0.18); },
            hex("#E9DCC3"), 2);
    } else if (w == 1) {
        for (int i = 0; i < 3; ++i)
            flat(
                cr, [&, i](cairo_t* c) { cairo_rectangle(c, 20 + i * 55, H * 0.2, 22, H * 0.5); },
                hex("#5A6470"), 2);
        glow(cr, W * 0.5, H * 0.3, 30, alpha(hex("#4FA3FF"), 0.6));
    } else if (w == 2) {
        flat(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{0, H * 0.2},
                            {W * 0.3, H * 0.45},
                            {W * 0.5, H * 0.25},
                            {W * 0.8, H * 0.5},
                            {W, H * 0.3},
                            {W, 0},
                            {0, 0}});
            },
            hex("#4A3A52"), 2);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, H * 0.62, W, H * 0.1); }, hex("#FF5A1F"), 0);
    } else {
        // The i % 3 term puts the tower tops at 0.30, 0.38, 0.46, 0.30 and 0.38 of the height. All
        // are half the card high, so their feet end below 0.68 H, where the ground drawn later
        // covers them.
        for (int i = 0; i < 5; ++i)
            flat(
                cr,
                [&, i](cairo_t* c) {
                    cairo_rectangle(c, 10 + i * 36, H * (0.3 + (i % 3) * 0.08), 28, H * 0.5);
                },
                hex("#2E4468"), 2);
        for (int i = 0; i < 5; ++i)
            flat(
                cr, [&, i](cairo_t* c) { cairo_rectangle(c, 18 + i * 36, H * 0.42, 6, 8); }, hex("#3EF2FF"),
                0);
    }
    // Drawn after the picture so that it hides the lower ends of pillars and towers, and leaves
    // just the lava between 0.62 H and 0.68 H showing in world 2. The captions are placed on this
    // band.
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 0, H * 0.68, W, H * 0.32); }, hex(ground[w]), 2);
    // The veils are painted inside the clip and over the whole picture, but before the frame,
    // captions and padlock, which therefore keep their full colours.
    if (locked) {
        setColor(cr, {0.3, 0.3, 0.32, 0.75});
        cairo_paint(cr);
    }
    if (pressed) {
        setColor(cr, {0, 0, 0, 0.3});
        cairo_paint(cr);
    }
    // The clip has to go before the frame is stroked: the 4 point line is centred on the clip's
    // own outline, so its outer 2 points would be cut off.
    cairo_restore(cr);
    cairo_new_path(cr);
    roundRect(cr, 4, 4 + drop, W - 8, H - 10, 16);
    setColor(cr, locked ? hex("#8A8F99") : kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawText(cr, "WORLD " + std::to_string(w), W / 2, H * 0.78 + drop,
             {Font::Display, 30, locked ? hex("#C3CAD3") : kWhite, kInk, 2, W - 20});
    drawText(cr, names[w], W / 2, H * 0.9 + drop,
             {Font::UIBold, 13, locked ? hex("#C3CAD3") : hex("#FFE9A8"), kInk, 1.5, W - 16});
    if (locked) padlock(cr, W / 2, H * 0.38, 60);
}

void drawLevelButton(cairo_t* cr, const ImageEntry& e) {
    std::string state = e.text("state");
    // The state can carry two facts: "pressed" counts anywhere in it and "datapad" only as a
    // prefix, so "datapad_pressed" sets both. "locked" must be the whole text, so it never
    // combines with either.
    bool pressed = state.find("pressed") != std::string::npos, locked = state == "locked";
    bool pad = state.rfind("datapad", 0) == 0;
    double W = e.width, H = e.height;
    Rgba face = locked ? hex("#4A4F58") : pad ? hex("#1F4A5C") : kNavy;
    buttonFace(cr, W, H, pressed, face, locked ? hex("#8A8F99") : kGold);
    if (locked) padlock(cr, W - H * 0.22, H * 0.3, H * 0.32);
    if (pad) {
        // A small datapad in the corner: this level's datapad is collected.
        double s = H * 0.22, x = W - s - 8, y = 6 + (pressed ? 2 : 0);
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x, y, s, s * 1.25, 2); }, hex("#2E4468"), 1.5);
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x + 2, y + 2, s - 4, s * 0.8, 1); }, hex("#3EF2FF"), 0);
    }
}

// Draws the bare number with no plate behind it; on and off differ only in the text colour.
void drawNumber(cairo_t* cr, const ImageEntry& e) {
    bool on = e.integer("on");
    drawText(cr, std::to_string(e.integer("n")), e.width / 2, e.height / 2,
             {Font::Pixel, e.height * 0.62, on ? kWhite : hex("#8A8F99"), kInk, 2, e.width - 4.0});
}

// Draws the plate, a small datapad and an "x" at fixed x positions. The space right of the "x"
// stays plain, as no count is drawn here.
void drawCounterPlate(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 3, 3, W - 6, H - 6, H * 0.3); }, kNavy, 3, kGold);
    double s = H * 0.5, x = 30, y = H / 2;
    flat(
        cr, [&](cairo_t* c) { roundRect(c, x - s * 0.4, y - s * 0.5, s * 0.8, s, 3); }, hex("#2E4468"), 2);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, x - s * 0.3, y - s * 0.38, s * 0.6, s * 0.6, 2); }, hex("#3EF2FF"),
        0);
    drawText(cr, "x", 62, H / 2, {Font::Display, H * 0.45, kGold});
}

void drawPowerHelp(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 4, 4, W - 8, H - 8, 20); }, alpha(kNavy, 0.95), 3, kGold);
    drawText(cr, "HOW POWERS WORK", W / 2, 40, {Font::Display, 40, kGold, kInk, 2});
    const char* lines[3] = {"Find the datapad hidden in each level and carry it to the exit.",
                            "Every 5 datapads unlock a power. Switch powers on and off here.",
                            "Powers only work in levels you have finished, and a run with a power on keeps "
                            "no time and no datapad."};
    for (int i = 0; i < 3; ++i) {
        // Steps start at y = 90, 186 and 282, so a paragraph has 96 points before the next one
        // begins. Each disc is centred 18 points below its paragraph's y.
        double y = 90 + i * 96;
        flat(
            cr, [&](cairo_t* c) { ellipse(c, 50, y + 18, 22, 22); }, kGold, 2);
        drawText(cr, std::to_string(i + 1), 50, y + 18, {Font::Display, 30, kNavy});
        drawParagraph(cr, lines[i], 90, y, W - 120, {Font::UI, 22, kWhite});
    }
}

// The text starts at 14 and is given W - 70, so it ends by W - 56 and leaves the right end to ON
// or OFF, centred at W - 30.
void drawPowerToggle(cairo_t* cr, const ImageEntry& e) {
    bool on = e.integer("on");
    double W = e.width, H = e.height;
    buttonFace(cr, W, H, false, on ? hex("#2F7A3F") : kNavy, on ? hex("#9BE07A") : hex("#8A8F99"));
    drawTextLeft(cr, e.text("text"), 14, H / 2 - 2, {Font::Display, H * 0.5, kWhite, kInk, 1.5, W - 70});
    drawText(cr, on ? "ON" : "OFF", W - 30, H / 2 - 2,
             {Font::Display, H * 0.42, on ? hex("#C8FF9E") : hex("#C3CAD3"), kInk, 1.5});
}

// Only the width is read, for the disc's centre and radius as well as the digits, so the image is
// expected to be square.
void drawPowerNumber(cairo_t* cr, const ImageEntry& e) {
    bool on = e.integer("on");
    double W = e.width;
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, W / 2, W / 2 - 3, W / 2 - 3); }, on ? kGold : hex("#4A4F58"),
        2.5);
    drawText(cr, std::to_string(e.integer("n")), W / 2, W / 2,
             {Font::Pixel, W * 0.34, on ? kNavy : hex("#A0A4AC")});
}

// A ribbon from x `left` to `right` and y `top` to `bottom` of the image (by default all its width,
// 12 in from top and bottom): the results screen rests two of them at the same spot, each a strip with
// its ribbon on its own side and above the record badge, so that together they read as one line.
void drawBanner(cairo_t* cr, const ImageEntry& e) {
    const double L = e.number("left", 0), R = e.number("right", e.width);
    const double T = e.number("top", 12), B = e.number("bottom", e.height - 12);
    // W is the ribbon's width here, not the image's, and M is the height at which both end notches
    // meet and the text is centred.
    const double W = R - L, M = (T + B) / 2;
    flat(
        cr,
        [&](cairo_t* c) {
            // Both ends are notched 20 points inwards, which is why the text is given W - 60: the
            // notches plus 10 points of margin on either side.
            polygon(c, {{L, T}, {R, T}, {R - 20, M}, {R, B}, {L, B}, {L + 20, M}});
        },
        hex("#D7263D"), 3);
    drawText(cr, e.text("text"), L + W / 2, M,
             {Font::Display, (B - T + 24) * 0.62, kWhite, kInk, 2.5, W - 60});
}

void drawResultPlate(cairo_t* cr, const ImageEntry& e) {
    // A full-screen overlay: the plate sits where the game puts its label (right edge 935, at label_y).
    double H = e.height, y = H - e.number("label_y", 570);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 560, y - 40, 396, 80, 20); }, alpha(kNavy, 0.92), 3, kGold);
    drawTextLeft(cr, e.text("text"), 584, y, {Font::Display, 46, kGold, kInk, 2});
}

void drawRecordBadge(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    glow(cr, W / 2, H / 2, W / 2, alpha(hex("#FFD36B"), 0.5));
    // A corner radius of half the shape's height makes both ends full half circles.
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 10, 14, W - 20, H - 28, (H - 28) / 2); }, kGold, 3);
    drawText(cr, e.text("text"), W / 2, H / 2, {Font::Display, H * 0.5, kNavy, kWhite, 1.5, W - 50});
}

void drawRoundButton(cairo_t* cr, const ImageEntry& e) {
    bool pressed = e.integer("pressed");
    double W = e.width, H = e.height;
    buttonFace(cr, W, H, pressed);
    icon(cr, e.text("icon"), W / 2, H / 2 - 2 + (pressed ? 2 : 0), H * 0.5,
         pressed ? hex("#C9D2E3") : kWhite);
}

void drawPanel(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 4, 4, W - 8, H - 8, 28); }, alpha(kNavy, 0.9), 4, kGold);
    // Zero alpha in the fill again leaves only a line, so the navy panel shows through unchanged.
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 16, 16, W - 32, H - 32, 20); }, {0, 0, 0, 0}, 1.5,
        alpha(kGold, 0.5));
    for (Pt p : {Pt{30, 30}, Pt{W - 30, 30}, Pt{30, H - 30}, Pt{W - 30, H - 30}})
        flat(
            cr, [&](cairo_t* c) { star(c, p.x, p.y, 8, 3, 4, 0.3); }, kGold, 1);
}

// Initialising this constant runs the registrations when the program starts. The && chain stops at
// the first registerLook that returns false, and the looks after it stay unregistered. Being in an
// unnamed namespace, it cannot be referred to from outside, so a linker may leave this object out
// if it is put in a static library. A new look needs its draw function above and an entry here.
const bool registered =
    registerLook("control", drawControl) && registerLook("status_bar", drawStatusBar) &&
    registerLook("title", drawTitle) && registerLook("button", drawButton) &&
    registerLook("label", drawLabel) && registerLook("toggle", drawToggle) &&
    registerLook("size_toggle", drawSizeToggle) && registerLook("world_card", drawWorldCard) &&
    registerLook("level_button", drawLevelButton) && registerLook("number", drawNumber) &&
    registerLook("counter_plate", drawCounterPlate) && registerLook("power_help", drawPowerHelp) &&
    registerLook("power_toggle", drawPowerToggle) && registerLook("power_number", drawPowerNumber) &&
    registerLook("banner", drawBanner) && registerLook("result_plate", drawResultPlate) &&
    registerLook("record_badge", drawRecordBadge) && registerLook("round_button", drawRoundButton) &&
    registerLook("panel", drawPanel);

}  // namespace
}  // namespace assetgen
