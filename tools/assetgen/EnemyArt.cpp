// Looks of the regular enemies: the grunt and the archer of world 0 (figures of their own), the lava
// hound and the fire imp of world 2, the spinning saw drone and the small spider of world 3.
#include <cmath>

#include "tools/assetgen/Figure.h"
#include "tools/assetgen/Looks.h"

namespace assetgen {
namespace {

// Reads the number after the last underscore: "attack_2" gives 2, while a pose without an
// underscore, such as "throw", gives 0. A suffix that doesn't begin with a number also gives 0.
int poseIndex(const std::string& pose) {
    size_t u = pose.rfind('_');
    return u == std::string::npos ? 0 : std::atoi(pose.c_str() + u + 1);
}
bool starts(const std::string& s, const char* p) {
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // isn't scanned.
    return s.rfind(p, 0) == 0;
}

Pose fallPose(int step) {
    Pose p = heroPose("land");
    // Steps 1 and 2 tip the figure part of the way; any other step, 0 included, lies almost flat.
    p.rotate = step == 1 ? -25 : step == 2 ? -60 : -88;
    return p;
}

// Works in a 100 by 110 box scaled to the entry's size. The pose is chosen first because the club
// is placed from the same arm angles that the figure is drawn with.
void drawGrunt(cairo_t* cr, const ImageEntry& e) {
    // A stocky green-skinned brute with a club.
    std::string pose = e.text("pose");
    int i = poseIndex(pose);
    FigureStyle st;
    st.body = hex("#4F7A3A");
    st.nearLimb = hex("#6A9A4A");
    st.scarfOn = false;
    st.hood = false;
    st.eye = hex("#FFE14D");
    st.bulk = 1.45;
    st.headScale = 1.15;
    Pose p;
    // Run frames count from 1 and the cycle has eight: run_1 is phase 0, run_5 is 0.5 and run_8 is
    // 0.875, so the loop doesn't show its start twice.
    if (starts(pose, "run"))
        p = runPose((i - 1) / 8.0);
    else if (starts(pose, "attack")) {
        p = heroPose("throw");
        // The upper arm swings from raised to lowered over the frames while the lean grows from 16
        // to 22 to 28.
        p.armNear = {i == 1 ? 170.0 : i == 2 ? 120.0 : 70.0, 10};
        p.lean = 10 + i * 6;
    } else {
        p = fallPose(i);
    }
    cairo_save(cr);
    cairo_scale(cr, e.width / 100.0, e.height / 110.0);
    drawFigure(cr, p, st);
    if (!starts(pose, "die")) {
        // The club in the near hand.
        double a = (p.armNear.upper + p.armNear.bend) * M_PI / 180;
        // Finds the hand by walking along the arm: shoulder, 16 along the upper arm, then 15 along
        // the forearm. Angles count from straight down, so sine gives x and cosine gives y. In
        // attack_2 the upper arm is at 120 and the forearm at 130, which puts the hand about 33
        // right of the hip and 44 above it, with the club pointing on up and outwards. These
        // lengths must agree with the arm drawFigure draws, or the club leaves the hand.
        double sx = p.hipX + 8 + std::sin(p.armNear.upper * M_PI / 180) * 16,
               sy = p.hipY - 26 + std::cos(p.armNear.upper * M_PI / 180) * 16;
        double hx = sx + std::sin(a) * 15, hy = sy + std::cos(a) * 15;
        shaded(
            cr,
            [&](cairo_t* c) {
                limb(c, {hx, hy}, {hx + std::sin(a) * 26, hy + std::cos(a) * 26}, 5, 11);
            },
            hex("#8A5A36"), 2);
    } else {
        flat(
            cr, [](cairo_t* c) { ellipse(c, 40, 104, 24, 4); }, hex("#8A0303"), 1.5);
    }
    cairo_restore(cr);
}

void drawArcher(cairo_t* cr, const ImageEntry& e) {
    // A hooded archer in brown with a longbow; frames 0-8 draw, hold and loose.
    std::string pose = e.text("pose");
    int i = poseIndex(pose);
    FigureStyle st;
    st.body = hex("#5A3A24");
    st.nearLimb = hex("#7A5230");
    st.scarf = hex("#3F5F45");
    st.eye = hex("#FFD36B");
    cairo_save(cr);
    cairo_scale(cr, e.width / 100.0, e.height / 110.0);
    if (starts(pose, "die")) {
        drawFigure(cr, fallPose(i), st);
        flat(
            cr, [](cairo_t* c) { ellipse(c, 42, 104, 22, 4); }, hex("#8A0303"), 1.5);
        cairo_restore(cr);
        return;
    }
    // Rises evenly to 1 at frame 5, then drops to 0.2, 0.1 and 0 in frames 6 to 8, so the release
    // looks sudden.
    double draw = i <= 5 ? i / 5.0 : (8 - i) / 3.0 * 0.3;  // string pulled back, then loosed
    Pose p = heroPose("idle_1");
    p.armNear = {90, 0};
    // The far arm bends with the string, from 10 when slack to 100 at full draw.
    p.armFar = {80, 90 * draw + 10};
    p.scarf = -40;
    drawFigure(cr, p, st);
    double bx = 80, by = 42;
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4.5);
    // Clears any path left over; cairo_arc would otherwise join the bow to an old current point
    // with a straight line.
    cairo_new_path(cr);
    cairo_arc(cr, bx - 18, by, 26, -1.1, 1.1);
    // Keeps the arc so that it can be stroked again: the 4.5 wide ink under the 2.5 wide wood
    // leaves an outline of 1 on both sides.
    cairo_stroke_preserve(cr);
    setColor(cr, hex("#9C6B3F"));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The string's ends are the tips of the arc above, so the centre, the radius 26 and the angle
    // 1.1 must change in both places together.
    double sx = bx - 18 + 26 * std::cos(1.1), sy1 = by - 26 * std::sin(1.1), sy2 = by + 26 * std::sin(1.1);
    // The middle of the string moves from x = 70 at rest to 48 at full draw, and the arrow's tail
    // goes with it. From frame 6 the arrow is gone.
    double pull = bx - 10 - 22 * draw;
    setColor(cr, hex("#F4F1E8"));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, sx, sy1);
    cairo_line_to(cr, pull, by);
    cairo_line_to(cr, sx, sy2);
    cairo_stroke(cr);
    if (i < 6)
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, pull, by - 1, 34, 2); }, hex("#9C6B3F"), 0.8);
    cairo_restore(cr);
}

void drawHound(cairo_t* cr, const ImageEntry& e) {
    // A lava hound: a black-red quadruped with glowing cracks.
    std::string pose = e.text("pose");
    int i = poseIndex(pose);
    double W = e.width, H = e.height;
    bool burst = starts(pose, "burst");
    // burst_0 still shows the whole hound, with a glow added at the very end; from burst_1 on
    // there are only flying pieces, and the function returns early.
    if (burst && i > 0) {
        Rng rng(e.name);
        glow(cr, W / 2, H / 2, 30 + i * 8, alpha(hex("#FF5A1F"), 0.8 - i * 0.1));
        for (int k = 0; k < 12; ++k) {
            // Pieces move 9 further out per frame and shrink by half a unit, with the vertical
            // spread flattened to 0.7.
            double a = rng.uniform(0, 2 * M_PI), d = i * 9 + rng.uniform(0, 10);
            flat(
                cr,
                [&](cairo_t* c) {
                    ellipse(c, W / 2 + std::cos(a) * d, H / 2 + std::sin(a) * d * 0.7, 5 - i * 0.5,
                            4 - i * 0.4);
                },
                k % 2 ? hex("#2B1A1E") : hex("#8A0303"), 1.2);
        }
        return;
    }
    // A quarter turn per frame, counted from run_1, so run_5 would repeat run_1.
    double ph = starts(pose, "run") ? (i - 1) * M_PI / 2 : 0;
    // Zero at bite_0 and bite_11 with the peak between frames 5 and 6, so the bite begins and ends
    // at rest.
    double jaw = starts(pose, "bite") ? std::sin(i * M_PI / 11) : 0;
    Rgba body = hex("#3A1F24"), crack = hex("#FF6A1F");
    double by = 46 + (starts(pose, "run") ? 3 * std::sin(ph * 2) : 0);
    for (int leg = 0; leg < 4; ++leg) {
        // Legs 0 and 1 stand at x = 36 and 92; legs 2 and 3 are the near pair, 8 further right,
        // lighter and drawn later so they lie in front. Their swings are a quarter turn apart. The
        // body comes after the legs and covers their tops.
        double lx = 36 + (leg % 2) * 56 + (leg > 1 ? 8 : 0), sw = std::sin(ph + leg * M_PI / 2) * 12;
        shaded(
            cr,
            [&](cairo_t* c) {
                limb(c, {lx, by + 6}, {lx + sw, H - 6}, 12, 8);
            },
            leg > 1 ? lighter(body, 0.15) : body, 2);
    }
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, 64, by, 42, 20); }, body, 4);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{24, by - 6}, {4, by - 18 - 4 * std::sin(ph)}, {12, by + 2}});
        },
        body, 2);
    cairo_save(cr);
    cairo_translate(cr, 108, by - 12);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, 0, 0, 18, 15); }, body, 3);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{-6, -12}, {0, -26}, {6, -12}});
        },
        body, 2);
    // Turned only after the skull and ear are drawn, so the snout moves and they stay still.
    cairo_rotate(cr, jaw * 0.5);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{8, -6}, {32, -2}, {30, 4}, {8, 4}});
        },
        body, 2);
    cairo_restore(cr);
    cairo_save(cr);
    // Starts again from the saved axes, so the lower jaw doesn't inherit the snout's turn. The
    // teeth are drawn before the restore and so move with this jaw.
    cairo_translate(cr, 108, by - 8);
    cairo_rotate(cr, -jaw * 0.4);
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{8, 4}, {28, 8}, {24, 13}, {6, 12}});
        },
        body, 2);
    for (int t = 0; t < 3; ++t)
        flat(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{12.0 + t * 5, 4}, {14.0 + t * 5, 0}, {16.0 + t * 5, 4}});
            },
            hex("#F4F1E8"), 0.8);
    cairo_restore(cr);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 114, by - 17, 3, 2.5); }, hex("#FFE14D"), 1);
    setColor(cr, crack);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 40, by - 6);
    cairo_line_to(cr, 52, by + 2);
    cairo_line_to(cr, 66, by - 8);
    cairo_line_to(cr, 84, by + 4);
    cairo_stroke(cr);
    if (burst) glow(cr, 64, by, 30, alpha(crack, 0.6));
}

void drawImp(cairo_t* cr, const ImageEntry& e) {
    // A fire imp: horned, red, with a flame in its hand when it throws.
    std::string pose = e.text("pose");
    int i = poseIndex(pose);
    FigureStyle st;
    st.body = hex("#A8322A");
    st.nearLimb = hex("#C8463A");
    st.scarfOn = false;
    st.hood = false;
    st.eye = hex("#FFE14D");
    st.headScale = 1.1;
    // Every pose but "throw" uses this stance, dying included; there the change comes from the
    // glow and the fading alone.
    Pose p = heroPose("idle_4");
    if (pose == "throw") p = heroPose("throw");
    cairo_save(cr);
    cairo_scale(cr, e.width / 90.0, e.height / 110.0);
    cairo_translate(cr, -5, 0);
    bool dying = starts(pose, "die");
    if (dying) {
        glow(cr, 50, 60, 40 + i * 6, alpha(hex("#FF8A2F"), 0.5 + 0.1 * i));
        // Gathers the figure and horns at full strength so they fade as one picture; fading them
        // singly would let overlapping parts show through. The glow is painted before the group
        // and so grows stronger while the imp vanishes.
        cairo_push_group(cr);
    }
    drawFigure(cr, p, st);
    // Horns.
    flat(
        cr,
        [](cairo_t* c) {
            polygon(c, {{46, 14}, {40, 2}, {50, 10}});
            polygon(c, {{58, 14}, {64, 2}, {55, 10}});
        },
        hex("#F4F1E8"), 1.5);
    if (pose == "throw") {
        glow(cr, 88, 40, 14, alpha(hex("#FFB347"), 0.9));
        flat(
            cr, [](cairo_t* c) { ellipse(c, 88, 40, 6, 6); }, hex("#FFE08A"), 1.5);
    }
    if (dying) {
        // Must stay under the same condition as the push and come before the final restore, since
        // cairo groups nest with save and restore. die_1 is painted at 0.76 and die_4 at 0.04.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 1 - i * 0.24);
    }
    cairo_restore(cr);
}

void drawRoller(cairo_t* cr, const ImageEntry& e) {
    // A spinning saw drone: a disc with blades and an eye; frames turn it a third of a blade.
    int f = e.integer("frame");
    bool bloody = e.integer("bloody");
    // The 2 taken off keeps the blade tips clear of the image's edge.
    double W = e.width, R = W / 2 - 2;
    cairo_translate(cr, W / 2, e.height / 2);
    // A frame turns 20 degrees and the blades stand 60 apart, so frame 3 looks like frame 0 and
    // three frames make a loop.
    cairo_rotate(cr, f * 2 * M_PI / 18);
    auto blades = [&](cairo_t* c) {
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            // The two inner corners lie within 0.6 R, so the hub drawn next hides the roots and
            // only the tips stick out.
            polygon(c, {{std::cos(a) * R * 0.5, std::sin(a) * R * 0.5},
                        {std::cos(a + 0.35) * R, std::sin(a + 0.35) * R},
                        {std::cos(a + 0.6) * R * 0.55, std::sin(a + 0.6) * R * 0.55}});
        }
    };
    shaded(cr, blades, hex("#C3CAD3"), 2, -2);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, 0, 0, R * 0.6, R * 0.6); }, hex("#2E4468"), 4);
    // Undoes the spin, or the off-centre highlight would circle with the blades. The blood below
    // is placed in these unturned axes too.
    cairo_rotate(cr, -f * 2 * M_PI / 18);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 0, 0, R * 0.28, R * 0.28); }, hex("#FF3EA5"), 1.5);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, -2, -2, R * 0.1, R * 0.1); }, hex("#FFFFFF"), 0);
    if (bloody) {
        Rng rng(e.name);
        for (int i = 0; i < 7; ++i) {
            double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(R * 0.5, R * 0.95);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, std::cos(a) * d, std::sin(a) * d, 4, 3); }, hex("#8A0303"),
                0);
        }
    }
}

void drawSmallSpider(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame", 1);
    double W = e.width, H = e.height;
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 4; ++i) {
        // Neighbouring legs take turns: frame 1 lifts legs 0 and 2 by 4, frame 2 lifts 1 and 3,
        // and then it repeats.
        double x = 14 + i * 9, lift = ((i + f) % 2) ? 4 : 0;
        cairo_move_to(cr, x, H * 0.5);
        cairo_line_to(cr, x - 8, H * 0.3 - lift);
        cairo_line_to(cr, x - 12, H - 2 - lift);
    }
    // All four legs are separate strokes of one path, inked together here before the body covers
    // their upper ends.
    cairo_stroke(cr);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.4, H * 0.55, 15, 11); }, hex("#3A2E40"), 3);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, W * 0.72, H * 0.6, 9, 8); }, hex("#4A3A52"), 2);
    flat(
        cr,
        [&](cairo_t* c) {
            ellipse(c, W * 0.78, H * 0.55, 2, 2);
            ellipse(c, W * 0.7, H * 0.55, 2, 2);
        },
        hex("#FF2A2A"), 0);
    flat(
        cr, [&](cairo_t* c) { star(c, W * 0.4, H * 0.5, 5, 2, 4, 0); }, hex("#FF3EA5"), 0);
}

// Initialising this constant is what registers the looks. Being inside the unnamed namespace, its
// name can't clash with a constant of the same name in another source.
const bool registered = registerLook("grunt", drawGrunt) && registerLook("archer", drawArcher) &&
                        registerLook("hound", drawHound) && registerLook("imp", drawImp) &&
                        registerLook("roller", drawRoller) && registerLook("small_spider", drawSmallSpider);

}  // namespace
}  // namespace assetgen
