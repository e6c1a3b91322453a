// Looks of the bosses of the open air, the underworld and the city: the two dragons and their fire,
// the fire lord and the tunnels. The saw machine, the serpent and the spider have files of their own.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/BossKit.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// The dragon slain: on its side, neck stretched out along the ground, a wing crumpled over its back
// and the tail curling away. Faces left like the living one.
void deadDragon(cairo_t* cr, double W, double H, Rgba body, Rgba belly, Rgba wing) {
    double ground = H - 6;
    // Painting runs from back to front. The tail's root at 0.72W lies inside the body ellipse,
    // which reaches 0.81W and is drawn later to cover the join.
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, W * 0.72, H * 0.62);
            cairo_curve_to(c, W * 0.84, H * 0.5, W * 0.9, H * 0.78, W * 0.97, H * 0.5);
            cairo_line_to(c, W * 0.95, H * 0.7);
            cairo_curve_to(c, W * 0.88, H * 0.95, W * 0.82, H * 0.8, W * 0.72, H * 0.86);
            cairo_close_path(c);
        },
        body, 4);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.95, H * 0.44}, {W, H * 0.3}, {W * 0.99, H * 0.56}, {W * 0.95, H * 0.62}});
        },
        wing, 2);
    // The hips at 0.78H are inside the body drawn further down, so only the lower legs stay
    // visible; drawn after it they would lie on top of the belly.
    for (double lx : {0.44, 0.68})  // limp legs with their claws
        shaded(
            cr,
            [&](cairo_t* c) {
                limb(c, {W * lx, H * 0.78}, {W * lx - 20, ground - 4}, 20, 12);
            },
            body, 3);
    for (int i = 0; i < 6; ++i) {  // spines along the back
        // The distance from 2.5 bends the row into an arch: the middle two spines sit at 0.4H + 2
        // and the outermost at 0.4H + 10.
        double x = W * (0.4 + i * 0.06), y = H * 0.4 + std::abs(i - 2.5) * 4;
        flat(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{x - 8, y + 6}, {x + 2, y - 12}, {x + 8, y + 6}});
            },
            belly, 2);
    }
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.56, H * 0.66, W * 0.25, H * 0.27); }, body, 6);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.56, H * 0.83, W * 0.19, H * 0.1); }, belly, 2);
    setColor(cr, darker(belly, 0.3));
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 6; ++i) {  // belly plates
        // The belly spans 0.37W to 0.75W, so starting at 1 skips the plate that would fall on its
        // left tip. The five lines run from 0.433W to 0.685W and share one stroke.
        double x = W * (0.37 + i * 0.063);
        cairo_move_to(cr, x, H * 0.75);
        cairo_line_to(cr, x - 3, H * 0.92);
    }
    cairo_stroke(cr);
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.36, H * 0.7}, {W * 0.17, H * 0.8}, 34, 24);
        },
        body, 4);
    // The head lies on its cheek, jaw slack and tongue out, the eye crossed shut.
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.2, H * 0.64},
                        {W * 0.07, H * 0.7},
                        {W * 0.01, H * 0.82},
                        {W * 0.03, ground},
                        {W * 0.18, ground},
                        {W * 0.23, H * 0.86}});
        },
        body, 4);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.17, H * 0.66}, {W * 0.25, H * 0.42}, {W * 0.22, H * 0.68}});
        },
        belly, 2);
    flat(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, W * 0.03, H * 0.9);
            cairo_curve_to(c, W * -0.01, H * 0.95, W * 0.01, ground, W * 0.05, ground);
            cairo_line_to(c, W * 0.06, H * 0.9);
            cairo_close_path(c);
        },
        hex("#E05A7A"), 1.5);
    crossedEye(cr, {W * 0.1, H * 0.72}, {W * 0.135, H * 0.8});
    // A wing crumpled over the back, its membrane sagging between the finger bones.
    Pt root{W * 0.46, H * 0.5};
    Pt tips[4] = {{W * 0.58, H * 0.08}, {W * 0.68, H * 0.18}, {W * 0.76, H * 0.34}, {W * 0.78, H * 0.56}};
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, root.x, root.y);
            cairo_line_to(c, tips[0].x, tips[0].y);
            for (int i = 1; i < 4; ++i) {
                // Both control points are this one point, the middle of two tips moved 6 left and
                // 4 down, towards the root. The edge passes three quarters of the way to it, so it
                // sags by 4.5 and 3 points.
                Pt m{(tips[i - 1].x + tips[i].x) / 2 - 6, (tips[i - 1].y + tips[i].y) / 2 + 4};
                cairo_curve_to(c, m.x, m.y, m.x, m.y, tips[i].x, tips[i].y);
            }
            cairo_curve_to(c, W * 0.66, H * 0.62, W * 0.56, H * 0.6, root.x, root.y);
            cairo_close_path(c);
        },
        wing, 5);
    setColor(cr, darker(wing, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Pt& t : tips) {
        cairo_move_to(cr, root.x, root.y);
        cairo_line_to(cr, t.x, t.y);
    }
    cairo_stroke(cr);
}

// Draws one frame of a living or slain dragon. Kind 0 is green and any other kind red. Frame
// "body" goes to deadDragon, "2" raises the wings, "falling" tilts the pose and crosses the eye,
// and other names give lowered wings.
void drawDragon(cairo_t* cr, const ImageEntry& e) {
    int kind = e.integer("kind");
    std::string frame = e.text("frame", "1");
    double W = e.width, H = e.height;
    Rgba body = kind == 0 ? hex("#3F8F4A") : hex("#A8262F");
    Rgba belly = kind == 0 ? hex("#C9D98A") : hex("#F2B46B");
    Rgba wing = kind == 0 ? hex("#2F6B3A") : hex("#6E1820");
    if (frame == "body") {
        // Returning here, before cairo_save, keeps the save and restore below paired.
        deadDragon(cr, W, H, body, belly, wing);
        return;
    }
    bool falling = frame == "falling";
    bool up = frame == "2";
    cairo_save(cr);
    if (falling) {
        // Cairo applies these to a point in reverse: the centre moves to the origin, turns by 0.5
        // radians, about 29 degrees, and moves back. With y pointing down this lifts the head on
        // the left and lowers the tail.
        cairo_translate(cr, W / 2, H / 2);
        cairo_rotate(cr, 0.5);
        cairo_translate(cr, -W / 2, -H / 2);
    }
    // Faces left (it fires to the left): head on the left, tail to the right.
    auto wingPath = [&](double tipY) {
        // The inner lambda copies its values because tipY is gone once wingPath returns; a
        // reference to it would dangle.
        return [=](cairo_t* c) {
            cairo_move_to(c, W * 0.45, H * 0.48);
            cairo_line_to(c, W * 0.62, tipY);
            cairo_line_to(c, W * 0.78, tipY + 20);
            cairo_curve_to(c, W * 0.8, H * 0.4, W * 0.7, H * 0.5, W * 0.66, H * 0.55);
            cairo_close_path(c);
        };
    };
    // The far wing is the same path, darker, drawn before the body and a little higher than the
    // near one: 0.02H against 0.06H when raised, 0.3H against 0.36H when lowered. That offset
    // keeps it from vanishing behind the near wing.
    shaded(cr, wingPath(up ? H * 0.02 : H * 0.3), darker(wing, 0.15), 5);
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, W * 0.7, H * 0.6);
            cairo_curve_to(c, W * 0.85, H * 0.62, W * 0.92, H * 0.45, W - 4, H * 0.3);
            cairo_line_to(c, W * 0.9, H * 0.56);
            cairo_curve_to(c, W * 0.86, H * 0.7, W * 0.78, H * 0.72, W * 0.66, H * 0.7);
            cairo_close_path(c);
        },
        body, 4);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.52, H * 0.6, W * 0.22, H * 0.18); }, body, 6);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.5, H * 0.67, W * 0.15, H * 0.09); }, belly, 2);
    for (double lx : {0.42, 0.6})
        shaded(
            cr,
            [&](cairo_t* c) {
                limb(c, {W * lx, H * 0.72}, {W * lx - 8, H * 0.9}, 16, 10);
            },
            body, 3);
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.36, H * 0.55}, {W * 0.2, H * 0.38}, 30, 22);
        },
        body, 4);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.26, H * 0.3},
                        {W * 0.06, H * 0.36},
                        {W * 0.02, H * 0.44},
                        {W * 0.1, H * 0.5},
                        {W * 0.24, H * 0.48}});
        },
        body, 4);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.2, H * 0.3}, {W * 0.26, H * 0.14}, {W * 0.27, H * 0.3}});
        },
        belly, 2);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.14, H * 0.37, 5, 4); }, hex("#FFE14D"), 1.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.13, H * 0.37, 1.5, 3); }, kInk, 0);
    shaded(cr, wingPath(up ? H * 0.06 : H * 0.36), wing, 5);
    // The cross spans 0.11W to 0.17W and 0.34H to 0.4H, centred on the eye at (0.14W, 0.37H). It
    // is drawn before the restore so that it tilts with the head.
    if (falling) crossedEye(cr, {W * 0.11, H * 0.34}, {W * 0.17, H * 0.4});
    cairo_restore(cr);
}

// Layers three copies of one flame shape, outer, middle and core, over a soft glow. The frame
// number sets how long the flame is and how its tail flickers; the kind picks green for 0 and
// orange for the rest.
void drawDragonFire(cairo_t* cr, const ImageEntry& e) {
    int kind = e.integer("kind"), f = e.integer("frame", 1);
    double W = e.width, H = e.height;
    Rgba outer = kind == 0 ? hex("#7CD94A") : hex("#FF5A1F"),
         mid = kind == 0 ? hex("#C8F56B") : hex("#FF9A2F");
    Rgba core = kind == 0 ? hex("#F4FFD0") : hex("#FFE08A");
    // The flame reaches full length at frame 4: frame 1 gives 0.25, frame 2 gives 0.5, and later
    // frames are held at 1. The flicker swings within 4 points either way, about 4 at frame 1, -1
    // at frame 2 and -3.7 at frame 3.
    double grow = std::min(1.0, f / 4.0), flick = std::sin(f * 1.7) * 4;
    // The flame's head points left; its tail streams right.
    auto tongue = [&](double scale, double yoff) {
        return [=](cairo_t* c) {
            // Each copy starts at x = 6, so a smaller scale pulls in the tail and leaves the head
            // in place. At full growth the tails end at 0.95W, 0.665W and 0.38W.
            double len = W * 0.95 * grow * scale;
            cairo_move_to(c, 6, H / 2 + yoff);
            cairo_curve_to(c, 6, H * 0.1 * scale, len * 0.5, H * 0.15 + flick, len,
                           H / 2 - 6 * scale + flick);
            // Cuts the notch of the forked tail: both controls at 0.6 of the length pull the edge
            // in to 0.7 of it. In the outer copy the tips are 14 points apart less twice the
            // flicker, about 6 at frame 1.
            cairo_curve_to(c, len * 0.6, H / 2 + flick, len * 0.6, H / 2 + flick, len,
                           H / 2 + 8 * scale - flick);
            cairo_curve_to(c, len * 0.5, H * 0.85 - flick, 6, H * (1 - 0.1 * scale), 6, H / 2 + yoff);
            cairo_close_path(c);
        };
    };
    glow(cr, W * 0.3, H / 2, H * 0.8, alpha(outer, 0.4));
    flat(cr, tongue(1.0, 0), outer, 2);
    flat(cr, tongue(0.7, 0), mid, 0);
    flat(cr, tongue(0.4, 0), core, 0);
}

// Draws a single pose, since only the size is read from the entry. Parts are painted back to
// front: halo, mane, skirt, torso, arms, shoulder plates, horns and head. Small offsets and
// outlines are fixed points and do not scale with the image.
void drawFireLord(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    Rgba rock = hex("#3A2A2C"), lava = hex("#FF5A1F"), ember = hex("#FFB347"), hot = hex("#FFE14D");
    glow(cr, W / 2, H * 0.45, W * 0.62, alpha(lava, 0.42));
    // A demon of cracked basalt with lava in its seams, a mane of flame and a skirt of fire; it faces
    // left to spit fire that way.
    for (int i = 0; i < 5; ++i) {  // the mane, behind the head
        double x = W * (0.36 + i * 0.08), top = H * (0.02 + (i % 2) * 0.05);
        flat(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - 14, H * 0.26);
                cairo_curve_to(c, x - 12, H * 0.14, x + 6, H * 0.12, x + 4, top);
                cairo_curve_to(c, x + 16, H * 0.12, x + 16, H * 0.2, x + 14, H * 0.26);
                cairo_close_path(c);
            },
            i % 2 ? ember : lava, 1.5);
    }
    shaded(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, W * 0.3, H * 0.6);
            cairo_line_to(c, W * 0.7, H * 0.6);
            cairo_line_to(c, W * 0.86, H - 30);
            // The path arrives at the lower right, so the hem is walked from right to left. The
            // first tongue has its tip at 0.86W, straight below the corner, and each one ends 14
            // points left of its tip at H - 30, where the next begins.
            for (int i = 5; i >= 0; --i) {  // flame tongues along the hem
                double x = W * (0.14 + i * 0.144);
                cairo_curve_to(c, x + 10, H - 20, x + 4, H - 6, x, H - 2);
                cairo_curve_to(c, x - 4, H - 14, x - 12, H - 22, x - 14, H - 30);
            }
            cairo_close_path(c);
        },
        hex("#8C2A14"), 6);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.4, H * 0.62},
                        {W * 0.6, H * 0.62},
                        {W * 0.66, H - 36},
                        {W * 0.5, H - 14},
                        {W * 0.34, H - 36}});
        },
        ember, 2);
    // The torso reaches down to 0.64H, past the tops of the skirt at 0.6H and its front panel at
    // 0.62H, so it hides both edges.
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c,
                    {{W * 0.28, H * 0.38}, {W * 0.72, H * 0.38}, {W * 0.66, H * 0.64}, {W * 0.34, H * 0.64}});
        },
        rock, 6);
    glow(cr, W * 0.5, H * 0.48, 26, alpha(hot, 0.9));
    flat(
        cr, [&](cairo_t* c) { star(c, W * 0.5, H * 0.48, 11, 5, 4, 0.3); }, hot, 1.5);
    setColor(cr, lava);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [x0, y0, x1, y1] : {std::array<double, 4>{0.5, 0.52, 0.4, 0.62},
                                  {0.5, 0.52, 0.62, 0.6},
                                  {0.5, 0.44, 0.36, 0.4},
                                  {0.5, 0.44, 0.66, 0.41}}) {
        cairo_move_to(cr, W * x0, H * y0);
        // Moving the midpoint 4 points right puts a kink in each seam. The first one bends at
        // (0.45W + 4, 0.57H) on its way from (0.5W, 0.52H) to (0.4W, 0.62H).
        cairo_line_to(cr, W * (x0 + x1) / 2 + 4, H * (y0 + y1) / 2);
        cairo_line_to(cr, W * x1, H * y1);
    }
    cairo_stroke(cr);
    // The far arm raised with a clenched fist, the near one thrust forward holding a fireball.
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.7, H * 0.42}, {W * 0.86, H * 0.3}, 24, 16, 2);
        },
        rock, 3);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.88, H * 0.27, 11, 11); }, rock, 3);
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.3, H * 0.42}, {W * 0.16, H * 0.54}, 26, 18, 2);
        },
        rock, 3);
    // The forearm starts at the elbow where the upper arm ends, (0.16W, 0.54H), with the same 18
    // for its size there. Change the two together or the joint shows a step.
    shaded(
        cr,
        [&](cairo_t* c) {
            limb(c, {W * 0.16, H * 0.54}, {W * 0.08, H * 0.48}, 18, 14);
        },
        rock, 3);
    glow(cr, W * 0.07, H * 0.44, 26, alpha(ember, 0.95));
    flat(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.07, H * 0.44, 9, 9); }, hot, 1.5, lava);
    for (double sx : {0.26, 0.74})  // shoulder plates with spikes
        shaded(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{W * sx - 22, H * 0.43},
                            {W * sx - 16, H * 0.36},
                            {W * sx, H * 0.3},
                            {W * sx + 16, H * 0.36},
                            {W * sx + 22, H * 0.43}});
            },
            hex("#4A3638"), 4);
    // Horned head with a heavy jaw, burning eyes and a mouth full of fire.
    for (double side : {-1.0, 1.0})
        shaded(
            cr,
            [&](cairo_t* c) {
                // Every sideways offset is multiplied by side, so one path gives both horns: the
                // tips land at 0.36W - 22 and 0.64W + 22. The head drawn next covers the roots.
                double x = W * 0.5 + side * W * 0.14;
                cairo_move_to(c, x - side * 8, H * 0.24);
                cairo_curve_to(c, x + side * 26, H * 0.22, x + side * 30, H * 0.12, x + side * 22, H * 0.04);
                cairo_curve_to(c, x + side * 18, H * 0.12, x + side * 10, H * 0.17, x - side * 4, H * 0.18);
                cairo_close_path(c);
            },
            hex("#E8DCC8"), 3);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{W * 0.36, H * 0.16},
                        {W * 0.64, H * 0.16},
                        {W * 0.66, H * 0.27},
                        {W * 0.58, H * 0.36},
                        {W * 0.42, H * 0.36},
                        {W * 0.34, H * 0.27}});
        },
        hex("#4A3032"), 4);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(
                c,
                {{W * 0.37, H * 0.22}, {W * 0.47, H * 0.245}, {W * 0.46, H * 0.26}, {W * 0.38, H * 0.245}});
            polygon(
                c,
                {{W * 0.53, H * 0.245}, {W * 0.63, H * 0.22}, {W * 0.62, H * 0.245}, {W * 0.54, H * 0.26}});
        },
        hot, 1.5);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, W * 0.42, H * 0.3, W * 0.16, H * 0.035, 4); }, lava, 1.5);
    for (int i = 0; i < 4; ++i)  // teeth
        flat(
            cr,
            [&](cairo_t* c) {
                double x = W * (0.435 + i * 0.04);
                polygon(c, {{x, H * 0.3}, {x + 5, H * 0.3}, {x + 2.5, H * 0.315}});
            },
            hex("#F4F1E8"), 0.8);
}

// A launch silo of the future city: an armoured tube with neon strips and a collar round its
// mouth, from which the spinning enemies come. Wrecked, the collar is torn, the neon dead and the
// mouth smoking; the outline stays the same so the swap of frames does not jump.
void drawTunnel(cairo_t* cr, const ImageEntry& e) {
    // State 4 alone selects the wreck; every other value draws the live tunnel.
    bool wrecked = e.integer("state") == 4;
    double W = e.width, H = e.height, cx = W / 2;
    Rgba panel = wrecked ? hex("#2F3440") : hex("#2E4468"), glass = wrecked ? hex("#23262B") : hex("#1B2A44");
    Rgba neon = hex("#3EF2FF"), magenta = hex("#FF3EA5");
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 12, 26, W - 24, H - 28, 6); }, panel, 8);
    for (double rx : {0.3, 0.5, 0.7}) {  // ribs between the armour panels
        setColor(cr, darker(panel, 0.35));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, W * rx, 38);
        cairo_line_to(cr, W * rx, H - 16);
        cairo_stroke(cr);
    }
    for (double by : {62.0, 104.0}) {  // clamping bands with bolts
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 10, by, W - 20, 10); }, darker(panel, 0.2), 2);
        rivets(cr, {18, by + 5}, {W - 18, by + 5}, 7, darker(panel, 0.2));
    }
    for (double nx : {28.0, W - 28}) {  // neon strips in glass channels
        flat(
            cr, [&](cairo_t* c) { roundRect(c, nx - 5, 36, 10, H - 56, 5); }, glass, 2);
        // The light goes between channel and tube, so the tube stays sharp on top of it. Each glow
        // is centred 12 points in from an end of the tube, which runs from 40 to H - 24.
        if (!wrecked) {
            glow(cr, nx, 52, 14, alpha(neon, 0.5));
            glow(cr, nx, H - 36, 14, alpha(neon, 0.5));
        }
        flat(
            cr, [&](cairo_t* c) { roundRect(c, nx - 2, 40, 4, H - 64, 2); }, wrecked ? hex("#3A3F47") : neon,
            0);
    }
    // A warning plate between the bands, a triangle with a bar in it.
    flat(
        cr,
        [&](cairo_t* c) {
            // The bands leave 72 to 104 free, and the triangle keeps 4 points clear of each.
            polygon(c, {{cx, 76}, {cx + 15, 100}, {cx - 15, 100}});
        },
        wrecked ? mix(magenta, hex("#3A3F47"), 0.7) : magenta, 2);
    flat(
        cr, [&](cairo_t* c) { roundRect(c, cx - 2, 84, 4, 9, 1); }, kInk, 0);
    shaded(
        cr, [&](cairo_t* c) { roundRect(c, 4, H - 14, W - 8, 12, 3); }, darker(panel, 0.15), 3);
    // The collar and the dark mouth, lit from inside while live.
    auto collar = [&](cairo_t* c) {
        if (!wrecked) {
            roundRect(c, 2, 10, W - 4, 26, 8);
            return;
        }
        // Stays in the same box as the whole collar, 2 to W - 2 across and 10 to 36 down. The
        // teeth sit at fixed x up to 88, so W has to be above 90 for the corners to keep their
        // order.
        polygon(
            c,
            {{2, 20}, {14, 10}, {40, 14}, {52, 24}, {60, 16}, {88, 10}, {W - 2, 14}, {W - 6, 36}, {6, 36}});
    };
    shaded(cr, collar, darker(panel, 0.1), 4);
    hazardBand(cr, 10, 26, W - 20, 7, wrecked ? 0.6 : 0);
    cairo_save(cr);
    if (wrecked) {  // what is left of the mouth shows only inside the torn collar
        // The mouth covers 7 to 23, but the tear dips to 24 at x = 52, so unclipped it would show
        // above the torn edge. The clip lasts until the restore, which has to come before the glow
        // that spreads past the collar.
        collar(cr);
        cairo_clip(cr);
    }
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, 15, W / 2 - 14, 8); }, hex("#07090D"), 2.5);
    cairo_restore(cr);
    if (wrecked) {
        glow(cr, cx, 16, 30, alpha(hex("#FF8A2F"), 0.7));
        setColor(cr, kInk);  // cracks through the armour
        cairo_set_line_width(cr, 2.5);
        // The three cracks keep to the stretches beside the clamping bands: 40 to 62, 72 to 102,
        // and 118 to 140, the bands being at 62 to 72 and 104 to 114.
        for (auto [x0, y0, x1, y1, x2, y2] : {std::array<double, 6>{46, 40, 56, 52, 50, 62},
                                              {84, 72, 96, 88, 90, 102},
                                              {60, 118, 70, 128, 64, 140}}) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_line_to(cr, x2, y2);
        }
        cairo_stroke(cr);
        for (auto [sx, sy, sr] : {std::array<double, 3>{42, 56, 10}, {90, 124, 9}})  // scorch
            flat(
                cr, [&](cairo_t* c) { star(c, sx, sy, sr, sr * 0.55, 7, 0.2); }, alpha(kSoot, 0.7), 0);
        Rng rng(e.name);
        smokePlume(cr, cx - 12, 16, 2, rng);
        return;
    }
    glow(cr, cx, 18, 22, alpha(neon, 0.6));
    for (double lx : {16.0, W - 16})  // magenta beacons on the collar
        flat(
            cr, [&](cairo_t* c) { ellipse(c, lx, 22, 3.5, 3.5); }, magenta, 1.5);
}

// Initialising this constant registers the four looks. The && stops at the first registerLook that
// returns false, and the looks after it would then not be registered.
const bool registered = registerLook("dragon", drawDragon) && registerLook("dragon_fire", drawDragonFire) &&
                        registerLook("fire_lord", drawFireLord) && registerLook("tunnel", drawTunnel);

}  // namespace
}  // namespace assetgen
