// Looks of the level objects: exit door, datapad, teleporter, gravity pit, lasers, mines, platforms,
// trampoline, falling objects, fireball, cameras, turrets and their shots, blades.
#include <cmath>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// Draws the level objects with cairo, one function per look, each reading its variant from an
// ImageEntry and painting from back to front with flat, shaded and glow. Layouts mix fractions of
// the image size with fixed insets, so a different size moves some parts and leaves others in
// place. Animated looks compute their phase from the frame number alone, so frames can be drawn in
// any order. Looks that turn or have a pivot first move the origin to the image centre and draw
// around zero. The steel and red colours here are shared, and the static at the end registers the
// functions under their look names.
const Rgba kSteel = hex("#7D8894"), kSteelDark = hex("#5A6470"), kRed = hex("#E63946");

void drawDoor(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame");
    double W = e.width, H = e.height;
    // A gate frame; when open (frames 1-9) a swirling light fills it, its phase turning per frame.
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 4, 6, W - 8, H - 8, 14); }, hex("#4E5660"), 4);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 14, 18, W - 28, H - 26, 10); }, hex("#14213D"), 2);
    if (f > 0) {
        // A step of 40 degrees per frame, so frames 1 to 9 make one full turn and frame 9 leads
        // back into frame 1 without a jump.
        double ph = f * 2 * M_PI / 9;
        glow(cr, W / 2, H / 2 + 6, W * 0.55, alpha(hex("#7FE3FF"), 0.9));
        cairo_save(cr);
        // The clip repeats the outline of the dark opening, which keeps the widest arc, radius 43,
        // off the gate frame in a narrow door.
        roundRect(cr, 14, 18, W - 28, H - 26, 10);
        cairo_clip(cr);
        for (int i = 0; i < 4; ++i) {
            double r = 10 + i * 11;
            cairo_new_path(cr);
            // The four arcs have radii 10, 21, 32 and 43, cover 216 degrees, and start one radian
            // apart, which gives the swirl its twist.
            cairo_arc(cr, W / 2, H / 2 + 6, r, ph + i, ph + i + M_PI * 1.2);
            setColor(cr, alpha(i % 2 ? hex("#FFFFFF") : hex("#3EF2FF"), 0.8));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // The clip has to end here: the sign drawn later spans y 0 to 16, wholly above the clipped
        // area that starts at 18.
        cairo_restore(cr);
    } else {
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, W / 2 - 1, 18, 2, H - 26); }, hex("#2E4468"), 0);
    }
    // The word on the lintel, so the way out reads at a glance.
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 18, 0, W - 36, 16, 4); }, hex("#3FBF5F"), 2);
    setColor(cr, {1, 1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    // A shaft and a head pointing right, gathered in one path so that a single stroke paints both.
    cairo_move_to(cr, W / 2 - 12, 8);
    cairo_line_to(cr, W / 2 + 8, 8);
    cairo_move_to(cr, W / 2 + 3, 3.5);
    cairo_line_to(cr, W / 2 + 9, 8);
    cairo_line_to(cr, W / 2 + 3, 12.5);
    cairo_stroke(cr);
}

void drawDatapad(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame");
    // The bob has a period of 7 frames and swings 3 points either way; the halo and the pad both
    // use it and so move together.
    double W = e.width, H = e.height, bob = std::sin(f * M_PI / 3.5) * 3;
    glow(cr, W / 2, H / 2 + bob, W * 0.5, alpha(hex("#3EF2FF"), 0.35 + 0.1 * (f % 3)));
    cairo_save(cr);
    // From here the pad is drawn around zero, so the rotation that follows tilts it about its own
    // centre.
    cairo_translate(cr, W / 2, H / 2 + bob);
    cairo_rotate(cr, -0.2 + 0.07 * std::sin(f));
    shaded(
        cr, [](cairo_t* c) { roundRect(c, -16, -20, 32, 40, 5); }, hex("#2E4468"), 3);
    flat(
        cr, [](cairo_t* c) { roundRect(c, -12, -15, 24, 26, 3); }, hex("#3EF2FF"), 1.5);
    for (int i = 0; i < 3; ++i)
        flat(
            cr, [i](cairo_t* c) { cairo_rectangle(c, -8, -11 + i * 7, 12 + (i % 2) * 4, 2.5); },
            hex("#14213D"), 0);
    flat(
        cr, [](cairo_t* c) { ellipse(c, 0, 15.5, 2.5, 2.5); }, hex("#FCA311"), 1);
    // A glint that crosses the screen over the loop.
    if (f > 0) {
        // The glint moves 4.5 points per frame, its top left corner going from -9.5 at frame 1 to
        // 13 at frame 6. Its foot lies 8 further left, and the clip trims the slanted strip to the
        // screen.
        double gx = -14 + f * 4.5;
        cairo_save(cr);
        roundRect(cr, -12, -15, 24, 26, 3);
        cairo_clip(cr);
        polygon(cr, {{gx, -15}, {gx + 5, -15}, {gx - 3, 11}, {gx - 8, 11}});
        setColor(cr, alpha({1, 1, 1, 1}, 0.7));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void drawTeleporter(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame", 1);
    double W = e.width, H = e.height, ph = f * 2 * M_PI / 20;
    glow(cr, W / 2, H * 0.55, W * 0.6, alpha(hex("#B266FF"), 0.45));
    // Rings of light rising from the pad, shifted by the frame.
    for (int i = 0; i < 4; ++i) {
        // The rings sit a quarter of the climb apart, so after 5 frames each has reached the place
        // of the next. A ring rises from y = H - 22 to y = 18 and fades with 1 - t, so it has
        // vanished by the time fmod sends it back to the bottom.
        double t = std::fmod(i / 4.0 + f / 20.0, 1.0), y = H - 22 - t * (H - 40);
        setColor(cr, alpha(hex("#E0B3FF"), 1 - t));
        cairo_set_line_width(cr, 3);
        cairo_new_path(cr);
        ellipse(cr, W / 2, y, W * 0.34, 6);
        cairo_stroke(cr);
    }
    // The pad comes after the rings, so it hides the near part of a ring that has just started.
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H - 14, W * 0.46, 11); }, hex("#4A3A52"), 3);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H - 16, W * 0.32, 6); }, hex("#B266FF"), 1.5);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, 14, W * 0.3, 8); }, hex("#4A3A52"), 2);
    for (int i = 0; i < 3; ++i) {
        // An offset of 2.1 radians is close to a third of a turn, which spreads the three sparks
        // evenly; they circle once in 20 frames.
        double a = ph + i * 2.1;
        flat(
            cr,
            [&](cairo_t* c) {
                ellipse(c, W / 2 + std::cos(a) * W * 0.3, H * 0.5 + std::sin(a) * 20, 2.5, 2.5);
            },
            hex("#FFFFFF"), 0);
    }
}

void drawWarp(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame");
    double W = e.width, cx = W / 2, cy = e.height / 2, ph = f * 2 * M_PI / 14;
    glow(cr, cx, cy, W * 0.5, alpha(hex("#7B3FA0"), 0.7));
    for (int arm = 0; arm < 4; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 30; ++i) {
            // Along an arm t runs from 0 at the rim to 1 at the centre while the angle advances
            // 4.2 radians, about 240 degrees, which bends the arm into a spiral. The phase ph
            // turns all four arms together, one turn in 14 frames.
            double t = i / 30.0, a = ph + arm * M_PI / 2 + t * 4.2, r = W * 0.46 * (1 - t);
            if (i == 0)
                cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            else
                cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        setColor(cr, alpha(arm % 2 ? hex("#C08BFF") : hex("#5FD0FF"), 0.85));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Drawn last so that the dark disc covers the point where the arms meet.
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, W * 0.14, W * 0.14); }, hex("#05030A"), 2.5, hex("#C08BFF"));
}

void drawLaserBase(cairo_t* cr, const ImageEntry& e) {
    int dir = e.integer("dir", 1), glowN = e.integer("glow");
    double W = e.width, H = e.height;
    // Drawn firing right, then turned to its direction (1 left, 2 up, 3 right, 4 down).
    static const double turn[5] = {0, M_PI, -M_PI / 2, 0, M_PI / 2};
    // The move to the centre must come before the rotation, or the emitter would swing around the
    // image corner instead of turning in place.
    cairo_translate(cr, W / 2, H / 2);
    cairo_rotate(cr, turn[dir]);
    shaded(
        cr, [](cairo_t* c) { roundRect(c, -22, -18, 26, 36, 5); }, kSteelDark, 3);
    flat(
        cr, [](cairo_t* c) { cairo_rectangle(c, -22, -18, 26, 7); }, hex("#E8B923"), 1.5);
    shaded(
        cr,
        [](cairo_t* c) {
            polygon(c, {{2, -11}, {20, -6}, {20, 6}, {2, 11}});
        },
        kSteel, 2);
    Rgba lens = glowN ? hex("#FF3B3B") : hex("#6A1B1B");
    // No halo when glow is 0, a radius of 16 at 1 and of 22 for other values; the lens itself has
    // just a lit and an unlit colour.
    if (glowN) glow(cr, 20, 0, glowN == 1 ? 16 : 22, alpha(hex("#FF3B3B"), 0.7));
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 19, 0, 4, 5); }, lens, 1.5);
}

void drawLaserSwitch(cairo_t* cr, const ImageEntry& e) {
    bool down = e.integer("down");
    double W = e.width;
    // The walkable top is 4 points below the centre: the plate's face is there (y = 24 of 40).
    double top = down ? 22 : 14;
    // The button's bottom stays at y = 26, tucked behind the plate that is painted next from y =
    // 24, so 10 points show when it is up and 2 when pressed.
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 16, top, W - 32, 26 - top, 3); }, down ? hex("#3FBF5F") : kRed, 2);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 2, 24, W - 4, 14, 4); }, kSteelDark, 3);
    for (double x : {10.0, W - 10})
        flat(
            cr, [&](cairo_t* c) { ellipse(c, x, 31, 2, 2); }, kSteel, 1);
}

void drawBattery(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame");
    double W = e.width, H = e.height;
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 6, 10, W - 12, H - 14, 6); }, kSteelDark, 3);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, W / 2 - 8, 3, 16, 9, 2); }, kSteel, 2);
    // The charge bar fills and empties over the loop.
    double level = 0.5 + 0.5 * std::sin(f * 2 * M_PI / 14);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 13, 17, W - 26, H - 28, 3); }, hex("#14213D"), 1.5);
    // The bar is anchored at y = H - 13 and grows upwards. At level 1 its top is at y = 19, so it
    // keeps 2 points clear of the dark well, which runs from 17 to H - 11.
    double fillH = (H - 32) * level;
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 15, H - 13 - fillH, W - 30, fillH); }, hex("#7CFF6B"), 0);
    // The glow follows the top edge of the charge.
    glow(cr, W / 2, H - 13 - fillH, 14, alpha(hex("#C8FF9E"), 0.7));
    setColor(cr, hex("#FCA311"));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, W / 2 + 3, 22);
    cairo_line_to(cr, W / 2 - 4, 34);
    cairo_line_to(cr, W / 2 + 4, 34);
    cairo_line_to(cr, W / 2 - 3, 46);
    cairo_stroke(cr);
}

void drawMine(cairo_t* cr, const ImageEntry& e) {
    int kind = e.integer("kind", 1);
    bool on = e.integer("on");
    double W = e.width, H = e.height;
    // Kinds count from 1 and index the table directly, so slot 0 is a filler and kind must not
    // exceed 4.
    static const char* shell[5] = {"#333", "#3A3F47", "#4A4036", "#3A2E40", "#22324A"};
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H - 12, W / 2 - 3, 10); }, hex(shell[kind]), 3);
    if (kind == 1 || kind == 3) {
        shaded(
            cr,
            [&](cairo_t* c) {
                // Without a new sub-path cairo would join a leftover current point to the start of
                // the arc with a line. With y pointing down, the angles from pi to 2 pi trace the
                // upper half, and closing the path gives the dome its flat base.
                cairo_new_sub_path(c);
                cairo_arc(c, W / 2, H - 14, 16, M_PI, 2 * M_PI);
                cairo_close_path(c);
            },
            hex(shell[kind]), 3);
    } else {
        shaded(
            cr, [&](cairo_t* c) { roundRect(c, W / 2 - 15, H - 26, 30, 14, 4); }, hex(shell[kind]), 3);
    }
    for (int i = 0; i < (kind == 4 ? 2 : 4); ++i) {
        double x = W / 2 - 18 + i * 12;
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x, H - 8, 6, 5); }, hex("#E8B923"), 1);
    }
    Rgba light = on ? hex("#FF2A2A") : hex("#6A1B1B");
    // The lamp's height suits both shells: the dome's top is at H - 30 and the box's at H - 26.
    // Only an armed mine gets the halo, painted first so that the lamp stays crisp over it.
    if (on) glow(cr, W / 2, H - 28, 14, alpha(hex("#FF4040"), 0.9));
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H - 28, 4, 4); }, light, 1.5);
}

void drawTrampoline(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{8, H}, {16, 14}, {22, 14}, {16, H}});
            polygon(c, {{W - 8, H}, {W - 16, 14}, {W - 22, 14}, {W - 16, H}});
        },
        kSteelDark, 2);
    for (int i = 0; i < 3; ++i) {
        // The springs stand at fixed x 26, 40 and 54, which is centred only when the image is 80
        // wide.
        double x = 26 + i * 14;
        setColor(cr, kSteel);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x, 20);
        // Six short segments swing 4 points to either side and drop 3 each, taking the coil from y
        // = 20 to y = 38.
        for (int k = 1; k <= 6; ++k) cairo_line_to(cr, x + (k % 2 ? 4 : -4), 20 + k * 3);
        cairo_stroke(cr);
    }
    // The mat spans y 8 to 18 and is painted after the legs to cover their tops, which start at y
    // = 14.
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 4, 8, W - 8, 10, 5); }, hex("#E63946"), 3);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, W / 2 - 14, 10, 28, 4, 2); }, hex("#FFFFFF"), 0);
}

void drawPlatform(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world");
    // Only "h" selects the horizontal arrows; other values, a missing one included, give the
    // vertical ones.
    bool horizontal = e.text("axis") == "h";
    double W = e.width, H = e.height;
    // Both tables are indexed by world without a check, so world must be 0 to 3.
    static const char* body[4] = {"#8A5A36", "#5A6470", "#4A3A52", "#2E4468"};
    static const char* top[4] = {"#5E9E3A", "#E8B923", "#7B3FA0", "#3EF2FF"};
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 1, 1, W - 2, H - 2, 5); }, hex(body[world]), 3);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 2, 1, W - 4, 6, 3); }, hex(top[world]), 1.5);
    // Arrows show the track's axis.
    setColor(cr, alpha({1, 1, 1, 1}, 0.85));
    cairo_set_line_width(cr, 2.5);
    // Shifted 3 points down from the middle to centre the arrows on the part of the body left free
    // by the coloured strip along the top.
    double cy = H / 2 + 3;
    if (horizontal) {
        // Each move_to starts a separate piece of the same path, so the shaft and both heads are
        // painted by the one stroke after the branches.
        cairo_move_to(cr, W / 2 - 24, cy);
        cairo_line_to(cr, W / 2 + 24, cy);
        cairo_move_to(cr, W / 2 - 18, cy - 5);
        cairo_line_to(cr, W / 2 - 24, cy);
        cairo_line_to(cr, W / 2 - 18, cy + 5);
        cairo_move_to(cr, W / 2 + 18, cy - 5);
        cairo_line_to(cr, W / 2 + 24, cy);
        cairo_line_to(cr, W / 2 + 18, cy + 5);
    } else {
        cairo_move_to(cr, W / 2, cy - 7);
        cairo_line_to(cr, W / 2, cy + 7);
        cairo_move_to(cr, W / 2 - 5, cy - 3);
        cairo_line_to(cr, W / 2, cy - 8);
        cairo_line_to(cr, W / 2 + 5, cy - 3);
        cairo_move_to(cr, W / 2 - 5, cy + 3);
        cairo_line_to(cr, W / 2, cy + 8);
        cairo_line_to(cr, W / 2 + 5, cy + 3);
    }
    cairo_stroke(cr);
    for (double x : {10.0, W - 10})
        flat(
            cr, [&](cairo_t* c) { ellipse(c, x, H / 2 + 3, 2.2, 2.2); }, lighter(hex(body[world]), 0.4), 1);
}

void drawFalling(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world");
    double W = e.width, H = e.height;
    // Worlds 0 to 2 have their own shape, and other values take the last branch, so a new world
    // needs a branch here to look different.
    if (world == 0) {
        shaded(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{6, H * 0.4},
                            {W * 0.3, 4},
                            {W * 0.75, 8},
                            {W - 4, H * 0.45},
                            {W - 10, H - 6},
                            {10, H - 4}});
            },
            hex("#8A8F99"), 6);
    } else if (world == 1) {
        // A weight hanging from a hook, with its mass stencilled on.
        shaded(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{14, 14}, {W - 14, 14}, {W - 3, H - 3}, {3, H - 3}});
            },
            hex("#3A3F47"), 5);
        // The hook reaches y = 16 and the weight begins at 14; painting it second lets it overlap
        // the top edge and look attached.
        flat(
            cr, [&](cairo_t* c) { roundRect(c, W / 2 - 8, 2, 16, 14, 6); }, kSteel, 2);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 14, H - 26, W - 28, 12); }, hex("#E8B923"), 1.5);
    } else if (world == 2) {
        shaded(
            cr,
            [&](cairo_t* c) {
                // A spike pointing down: full width at the top, a fifth of the width at 70 percent
                // of the height, then a point at the bottom.
                polygon(c, {{2, 2}, {W - 2, 2}, {W * 0.6, H * 0.7}, {W / 2, H - 2}, {W * 0.4, H * 0.7}});
            },
            hex("#4A3A52"), 5);
        flat(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{W * 0.44, H * 0.4}, {W * 0.56, H * 0.4}, {W / 2, H * 0.85}});
            },
            hex("#7B3FA0"), 0);
    } else {
        shaded(
            cr, [&](cairo_t* c) { roundRect(c, 3, 3, W - 6, H - 6, 8); }, hex("#2E4468"), 5);
        // Painted between the block and its bar, so the halo falls on the block and the bar stays
        // sharp.
        glow(cr, W / 2, H / 2, W * 0.35, alpha(hex("#FF3EA5"), 0.5));
        flat(
            cr, [&](cairo_t* c) { roundRect(c, 16, H / 2 - 5, W - 32, 10, 5); }, hex("#FF3EA5"), 1.5);
    }
}

void drawFireball(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame");
    // The centre sits above the middle, at 0.42 of the height, to leave room for the flames
    // underneath.
    double W = e.width, cx = W / 2, cy = e.height * 0.42;
    glow(cr, cx, cy, W * 0.5, alpha(hex("#FF8A2F"), 0.6));
    // Flames trail below the ball; their tongues shift per frame.
    flat(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, cx - 13, cy);
            for (int i = 0; i <= 4; ++i) {
                // Five points 6.5 apart span the ball's width of 26. Each hangs 14 to 22 below the
                // centre: at frame 0 the first is at 14 and the second at about 21.7. The frame
                // number is added as radians, which reshapes the edge from frame to frame.
                double x = cx - 13 + i * 6.5, y = cy + 14 + 8 * std::fabs(std::sin(i * 1.3 + f));
                cairo_line_to(c, x, y);
            }
            cairo_line_to(c, cx + 13, cy);
            cairo_close_path(c);
        },
        hex("#FF5A1F"), 1.5);
    // The ball goes over the flames and hides their straight upper edge.
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, 13, 13); }, hex("#FF8A2F"), 3);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx - 3, cy - 3, 6, 5); }, hex("#FFE08A"), 0);
}

void drawCamera(cairo_t* cr, const ImageEntry& e) {
    int dir = e.integer("dir", 1);
    double W = e.width, H = e.height;
    static const double turn[5] = {0, M_PI, -M_PI / 2, 0, M_PI / 2};
    // The picture is rotated, not mirrored: the red light sits above the lens axis when the camera
    // looks right and below it when it looks left.
    cairo_translate(cr, W / 2, H / 2);
    cairo_rotate(cr, turn[dir]);
    // Drawn looking right: a body with its lens, mounted on a bracket behind it.
    flat(
        cr, [](cairo_t* c) { cairo_rectangle(c, -22, -4, 10, 8); }, kSteelDark, 1.5);
    shaded(
        cr, [](cairo_t* c) { roundRect(c, -14, -11, 26, 22, 4); }, hex("#D9DDE3"), 3);
    flat(
        cr,
        [](cairo_t* c) {
            polygon(c, {{12, -8}, {20, -11}, {20, 11}, {12, 8}});
        },
        kSteelDark, 1.5);
    flat(
        cr, [](cairo_t* c) { ellipse(c, 17, 0, 3.5, 5); }, hex("#1B2A44"), 1);
    glow(cr, -8, -6, 5, alpha(kRed, 0.9));
}

void drawTurret(cairo_t* cr, const ImageEntry& e) {
    bool laser = e.text("kind") == "laser";
    double W = e.width, H = e.height;
    // The barrel points along +x from the pivot at the centre.
    cairo_translate(cr, W / 2, H / 2);
    // The barrel starts 4 points behind the pivot and is painted before the round housing of
    // radius 16, which hides its root.
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, -4, -6, W / 2 + 2, 12, 4); }, laser ? hex("#4A3A52") : kSteel, 2);
    // The tip tells the kinds apart: a red lens for a laser, a dark muzzle band for the others.
    if (laser)
        flat(
            cr, [&](cairo_t* c) { ellipse(c, W / 2 - 4, 0, 3, 3); }, hex("#FF3B3B"), 1);
    else
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, W / 2 - 8, -7, 6, 14); }, kSteelDark, 1.5);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, 0, 0, 16, 16); }, laser ? hex("#6B2FA0") : hex("#8C4A2F"), 3);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 0, 0, 5, 5); }, hex("#E8B923"), 1.5);
}

void drawTurretBase(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, H / 2, W / 2 - 3, H / 2 - 3); }, kSteelDark, 4);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        flat(
            cr,
            [&](cairo_t* c) {
                // Eight bolts at 45 degree steps, 9 points in from the image edge on both axes, so
                // they follow the plate's outline even when the image is not square.
                ellipse(c, W / 2 + std::cos(a) * (W / 2 - 9), H / 2 + std::sin(a) * (H / 2 - 9), 2, 2);
            },
            kSteel, 1);
    }
}

void drawMissile(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    // The exhaust glow is centred at x = 6, just behind the hull's tail at x = 8, and is painted
    // first so that the hull covers its front half.
    glow(cr, 6, H / 2, 9, alpha(hex("#FFB347"), 0.8));
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{8, 2}, {W - 12, 2}, {W - 2, H / 2}, {W - 12, H - 2}, {8, H - 2}});
        },
        hex("#D9DDE3"), 2);
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, W - 18, 2, 5, H - 4); }, kRed, 1);
}

void drawArrow(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    // The shaft runs from x = 6 to W - 10. The head, starting at W - 12, and the feathers, ending
    // at 10, are painted over its ends so that no gap shows at the joints.
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 6, H / 2 - 1.5, W - 16, 3); }, hex("#9C6B3F"), 1);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W - 12, 1}, {W, H / 2}, {W - 12, H - 1}});
        },
        kSteel, 1.2);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{0, 0}, {10, H / 2 - 1}, {10, H / 2 + 1}, {0, H}});
        },
        hex("#F4F1E8"), 1);
}

void drawBlade(cairo_t* cr, const ImageEntry& e) {
    int style = e.integer("style");
    bool bloody = e.integer("bloody");
    // Leaves 2 points around the tips for the outline.
    double W = e.width, R = W / 2 - 2;
    cairo_translate(cr, W / 2, e.height / 2);
    int teeth = style == 2 ? 6 : 14;
    Rgba metal = style == 2 ? hex("#9FB4D0") : style == 0 ? hex("#A8AFB8") : hex("#C3CAD3");
    auto saw = [&](cairo_t* c) {
        for (int i = 0; i < teeth; ++i) {
            double a0 = i * 2 * M_PI / teeth, a1 = a0 + 2 * M_PI / teeth;
            double inner = style == 2 ? R * 0.62 : R * 0.82;
            // Only the first tooth needs a starting point, since each tooth ends where the next
            // one begins and the last returns to the start.
            if (i == 0) cairo_move_to(c, std::cos(a0) * inner, std::sin(a0) * inner);
            // The tip lies 70 percent of the way through the tooth's sector, for example at 42 of
            // 60 degrees with six teeth, so the edge rises slowly and drops steeply like a
            // ratchet.
            cairo_line_to(c, std::cos(a0 + 0.7 * (a1 - a0)) * R, std::sin(a0 + 0.7 * (a1 - a0)) * R);
            cairo_line_to(c, std::cos(a1) * inner, std::sin(a1) * inner);
        }
        cairo_close_path(c);
    };
    if (style == 2) glow(cr, 0, 0, R * 1.05, alpha(hex("#3EF2FF"), 0.4));
    shaded(cr, saw, metal, 4);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 0, 0, R * 0.45, R * 0.45); }, darker(metal, 0.2), 1.5);
    if (bloody) {
        // Seeding by image name keeps a blade's stains tied to its entry, while blades with
        // different names are stained differently.
        Rng rng(e.name);
        for (int i = 0; i < 9; ++i) {
            // The declarations run from left to right, so each stain takes angle, distance and
            // radius in that order; swapping them would change the stains of existing images.
            double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(R * 0.4, R * 0.9), r = rng.uniform(3, 8);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, std::cos(a) * d, std::sin(a) * d, r, r * 0.7); },
                i % 3 ? hex("#8A0303") : hex("#C21807"), 0);
        }
    }
}

void drawBladeHub(cairo_t* cr, const ImageEntry& e) {
    int style = e.integer("style");
    double W = e.width;
    Rgba c0 = style == 2 ? hex("#3EF2FF") : style == 0 ? hex("#8C4A2F") : hex("#E8B923");
    // The height is not read: the hub is laid out in a square of side W, so the image should be
    // square.
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W / 2, W / 2, W / 2 - 3, W / 2 - 3); }, hex("#3A3F47"), 3);
    flat(
        cr, [&](cairo_t* c) { star(c, W / 2, W / 2, W * 0.3, W * 0.12, 3, 0); }, c0, 1.5);
}

void drawSpawnMark(cairo_t* cr, const ImageEntry& e) {
    double W = e.width;
    glow(cr, W / 2, W / 2, W / 2, alpha(hex("#FF5A1F"), 0.5));
    // The dark star goes over the glow, which shows around it and faintly through its 0.8 opacity.
    flat(
        cr, [&](cairo_t* c) { star(c, W / 2, W / 2, W * 0.42, W * 0.18, 5, 0); }, alpha(hex("#2B2130"), 0.8),
        2, hex("#FF5A1F"));
}

// The chain runs while the static is initialised, from left to right, and && stops it at the first
// call that returns false, so a failed registration would keep the later looks out.
const bool registered =
    registerLook("door", drawDoor) && registerLook("datapad", drawDatapad) &&
    registerLook("teleporter", drawTeleporter) && registerLook("warp", drawWarp) &&
    registerLook("laser_base", drawLaserBase) && registerLook("laser_switch", drawLaserSwitch) &&
    registerLook("battery", drawBattery) && registerLook("mine", drawMine) &&
    registerLook("trampoline", drawTrampoline) && registerLook("platform", drawPlatform) &&
    registerLook("falling", drawFalling) && registerLook("fireball", drawFireball) &&
    registerLook("camera", drawCamera) && registerLook("turret", drawTurret) &&
    registerLook("turret_base", drawTurretBase) && registerLook("missile", drawMissile) &&
    registerLook("arrow", drawArrow) && registerLook("blade", drawBlade) &&
    registerLook("blade_hub", drawBladeHub) && registerLook("spawn_mark", drawSpawnMark);

}  // namespace
}  // namespace assetgen
