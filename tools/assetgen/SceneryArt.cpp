// Looks of the scenery: village houses, clouds and the decoration pieces of each world.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

const Rgba kWindowLight = hex("#FFD36B");

// `y` is the ridge and y + h the eave. The eaves reach 10 beyond halfW on each side and the ridge
// ends rise 8 above y, so the caller must leave that much room.
void roof(cairo_t* cr, double cx, double y, double halfW, double h, Rgba c) {
    // A curved tiled roof with upturned eaves.
    shaded(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, cx - halfW - 10, y + h);
            // The first control point lies only 4 above the eave, so the edge leaves the tip
            // almost level before it climbs to the 16 wide flat top. The right side mirrors this.
            cairo_curve_to(k, cx - halfW, y + h - 4, cx - halfW * 0.5, y + h * 0.3, cx - 8, y);
            cairo_line_to(k, cx + 8, y);
            cairo_curve_to(k, cx + halfW * 0.5, y + h * 0.3, cx + halfW, y + h - 4, cx + halfW + 10, y + h);
            cairo_close_path(k);
        },
        c, 4);
    // Rows of round tiles running down the slope, their ends lined up along the eave.
    setColor(cr, alpha(darker(c, 0.35), 0.7));
    cairo_set_line_width(cr, 1.5);
    for (double x = cx - halfW + 4; x < cx + halfW; x += 9) {
        // Each line starts lower the farther it is from the middle, to stay inside the slope: with
        // h = 34 it starts about 10 below the ridge at the centre and 27 below it at halfW. The
        // lower end leans outward by a tenth of its distance from the centre.
        cairo_move_to(cr, x, y + h * 0.3 + std::fabs(x - cx) * h * 0.5 / halfW);
        cairo_line_to(cr, x + (x - cx) * 0.1, y + h - 4);
    }
    cairo_stroke(cr);
    // The same x steps and the same lean as the lines above, so each round end sits under its
    // line. Change both loops together.
    for (double x = cx - halfW + 4; x < cx + halfW; x += 9)
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x + (x - cx) * 0.1, y + h - 2.5, 3, 2.6); }, lighter(c, 0.15),
            1.2);
    // The ridge, its ends curling up.
    shaded(
        cr,
        [&](cairo_t* k) {
            roundRect(k, cx - 14, y - 5, 28, 7, 2);
            polygon(k, {{cx - 14, y + 2}, {cx - 20, y - 8}, {cx - 11, y - 5}});
            polygon(k, {{cx + 14, y + 2}, {cx + 20, y - 8}, {cx + 11, y - 5}});
        },
        darker(c, 0.35), 1.5, -1);
}

void windowLit(cairo_t* cr, double x, double y, double w, double h) {
    // A paper lattice window lit from inside: three panes across, two down.
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x, y, w, h); }, kWindowLight, 2);
    // The glow goes on before the lattice, so the bars stay dark across the light.
    glow(cr, x + w / 2, y + h / 2, w * 0.45, alpha({1, 1, 1, 1}, 0.45));
    setColor(cr, hex("#5A3A24"));
    cairo_set_line_width(cr, 1.4);
    // For a window 30 by 24 the uprights stand at 10 and 20, and the crossbar lies at 12.
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, x + w * i / 3, y);
        cairo_line_to(cr, x + w * i / 3, y + h);
    }
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_stroke(cr);
}

// Builds the house from the ground up, in fixed sizes; the entry's width only centres it and its
// height only sets the ground line. The variant picks colours, storeys and extras: 2 and 5 have
// two floors, 4 is a narrow tower, 0 and 3 get a barrel, 1 and 5 a lantern.
void drawHouse(cairo_t* cr, const ImageEntry& e) {
    int v = e.integer("variant");
    double W = e.width, H = e.height, cx = W / 2;
    Rgba wall = v % 2 ? hex("#E9DCC3") : hex("#D9C7A6");
    Rgba wood = hex("#5A3A24"), boards = hex("#7A5230");
    Rgba roofC = v == 3 ? hex("#8E3B2E") : v == 4 ? hex("#4A5A6E") : hex("#B5533C");
    double floors = (v == 2 || v == 5) ? 2 : 1;
    // These sizes decide the room an entry needs. One floor takes 2 + 14 + 90 + 34 = 140 up to the
    // ridge, two floors take 2 + 14 + 2 * (66 + 34) = 216, plus 8 for the ridge ends. At baseW 190
    // the roof spans 238 across, outline not counted.
    double baseW = v == 4 ? 150 : 190, wallH = floors == 2 ? 66 : 90;
    double ground = H - 2;
    // Stone footing: a row of cut stones.
    shaded(
        cr, [&](cairo_t* c) { cairo_rectangle(c, cx - baseW / 2 - 6, ground - 14, baseW + 12, 14); },
        hex("#8A8F99"), 2);
    setColor(cr, hex("#5F646E"));
    cairo_set_line_width(cr, 1.2);
    for (double x = cx - baseW / 2 + 14; x < cx + baseW / 2; x += 22) {
        cairo_move_to(cr, x, ground - 13);
        cairo_line_to(cr, x, ground - 1);
    }
    cairo_stroke(cr);
    // From here `y` is the foot of the storey being drawn; the first one stands on the footing.
    double y = ground - 14;
    for (int f = 0; f < floors; ++f) {
        // An upper storey is 40 narrower than the one below, 150 over 190, and stays centred.
        double fw = baseW - f * 40, left = cx - fw / 2, top = y - wallH;
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, left, top, fw, wallH); }, wall, 3);
        // Wooden boarding along the foot of the plaster, boards standing side by side.
        double skirt = wallH * 0.3;
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, left, y - skirt, fw, skirt); }, boards, 1.5);
        setColor(cr, darker(boards, 0.3));
        cairo_set_line_width(cr, 1);
        for (double x = left + 8; x < left + fw - 4; x += 8) {
            cairo_move_to(cr, x, y - skirt + 1);
            cairo_line_to(cr, x, y - 1);
        }
        cairo_stroke(cr);
        // The timber frame: corner posts and the beam under the eaves.
        flat(
            cr,
            [&](cairo_t* c) {
                // The frame follows the wall and boarding so that the posts cover the ends of the
                // boards.
                cairo_rectangle(c, left, top, 6, wallH);
                cairo_rectangle(c, left + fw - 6, top, 6, wallH);
                cairo_rectangle(c, left, top, fw, 6);
            },
            wood, 1.5);
        if (f == 0) {
            // A sliding door of slats under a noren curtain with the house's crest; windows either side.
            flat(
                cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 16, y - 56, 32, 56); }, boards, 2);
            setColor(cr, wood);
            cairo_set_line_width(cr, 1.5);
            // Four slats, at -10, -3.5, 3 and 9.5 from the centre. Their tops at y - 40 disappear
            // under the curtain, which is drawn later and hangs down to y - 36.
            for (double x = cx - 10; x < cx + 16; x += 6.5) {
                cairo_move_to(cr, x, y - 40);
                cairo_line_to(cr, x, y - 1);
            }
            cairo_stroke(cr);
            Rgba noren = v == 3 ? hex("#3D6B45") : hex("#2F4B7C");
            flat(
                cr,
                [&](cairo_t* c) {
                    // The outline steps up by 6 in the middle of the lower edge, leaving a slit 2
                    // wide that parts the curtain into two flaps.
                    polygon(c, {{cx - 18, y - 57},
                                {cx + 18, y - 57},
                                {cx + 18, y - 36},
                                {cx + 1, y - 36},
                                {cx + 1, y - 42},
                                {cx - 1, y - 42},
                                {cx - 1, y - 36},
                                {cx - 18, y - 36}});
                },
                noren, 1.5);
            flat(
                cr, [&](cairo_t* c) { ellipse(c, cx - 9, y - 48, 4, 4); }, hex("#F4F1E8"), 0);
            // Each window is inset 18 from its wall end, which clears the door even on the 150
            // wide tower. With walls 66 high the window ends 44 below the top, just above the
            // boarding that begins near 46.
            windowLit(cr, left + 18, top + 20, 30, 24);
            windowLit(cr, left + fw - 48, top + 20, 30, 24);
            // The stone step in front of the door.
            shaded(
                cr, [&](cairo_t* c) { roundRect(c, cx - 22, ground - 6, 44, 6, 2); }, hex("#A3A8B0"), 1.5);
        } else {
            windowLit(cr, cx - 15, top + 20, 30, 24);
        }
        // The roof is drawn after its walls and overhangs them by 14 plus the eave tips.
        roof(cr, cx, top - 34, fw / 2 + 14, 34, roofC);
        // The ridge of this roof becomes the foot of the next storey. After the last pass `y` is
        // the topmost ridge, which the finial below relies on.
        y = top - 34;
    }
    if (v == 4) {
        // A watch tower: a tall roof finial.
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 3, y - 22, 6, 24); }, wood, 1.5);
    }
    if (v == 0 || v == 3) {
        // A rain barrel by the corner.
        double bx = cx + baseW / 2 - 26;
        shaded(
            cr, [&](cairo_t* c) { roundRect(c, bx, ground - 34, 20, 26, 4); }, boards, 2.5);
        flat(
            cr,
            [&](cairo_t* c) {
                cairo_rectangle(c, bx, ground - 29, 20, 2.5);
                cairo_rectangle(c, bx, ground - 15, 20, 2.5);
            },
            hex("#3A3F47"), 0);
    }
    if (v == 1 || v == 5) {
        // A paper lantern by the door.
        double lx = cx + 30, ly = ground - 70;
        setColor(cr, kInk);
        cairo_move_to(cr, lx, ly - 16);
        cairo_line_to(cr, lx, ly - 8);
        cairo_stroke(cr);
        // The halo comes before the body, which then covers its middle and the lower end of the
        // cord.
        glow(cr, lx, ly, 22, alpha(hex("#FFB347"), 0.5));
        flat(
            cr, [&](cairo_t* c) { ellipse(c, lx, ly, 8, 11); }, hex("#E63946"), 2);
        setColor(cr, alpha(darker(hex("#E63946"), 0.35), 0.9));
        cairo_set_line_width(cr, 1);
        for (double dy : {-5.0, 0.0, 5.0}) {
            // Half the width of the 8 by 11 ellipse at height dy, so the ribs end on its edge: at
            // dy = 5 it is 8 * sqrt(1 - 25 / 121), about 7.1.
            double half = 8 * std::sqrt(1 - dy * dy / 121);
            cairo_move_to(cr, lx - half, ly + dy);
            cairo_line_to(cr, lx + half, ly + dy);
        }
        cairo_stroke(cr);
    }
}

void drawCloud(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    // The generator is built from the entry's name, so renaming an entry can change its outline.
    Rng rng(e.name);
    // Puffs along a flat base, tallest near the middle, and a second smaller row on the top.
    struct Puff {
        double x, y, rx, ry;
    };
    // Room for the largest case: the variant is clamped to 9, giving 5 + 9 = 14 lower puffs plus 2
    // upper ones. Raising either number needs a larger array.
    Puff puffs[16];
    int n = 5 + std::clamp(e.integer("variant"), 0, 9), count = 0;
    for (int i = 0; i < n; ++i) {
        // `t` is the middle of the puff's slot, for five puffs 0.1, 0.3, 0.5, 0.7 and 0.9. The
        // sine then gives radii from about 0.27 H at the ends to 0.38 H in the middle, before the
        // random factor.
        double t = (i + 0.5) / n;
        double r = H * (0.22 + 0.16 * std::sin(t * M_PI)) * rng.uniform(0.85, 1.1);
        // The centre moves up as the radius grows, so large puffs gain most of their height
        // upwards. The largest, at 0.418 H, still tops out just inside the image.
        puffs[count++] = {W * (0.12 + 0.76 * t), H * 0.62 - r * 0.45, r * 1.2, r};
    }
    for (int i = 0; i < 2; ++i) {
        // The two upper puffs draw x from separate ranges, 0.30 to 0.45 and 0.52 to 0.67 of the
        // width, so they cannot land on the same spot.
        double x = W * rng.uniform(0.3 + i * 0.22, 0.45 + i * 0.22), r = H * rng.uniform(0.2, 0.26);
        puffs[count++] = {x, H * 0.36, r * 1.15, r};
    }
    // Used for both the painted body and the clip, so the shading matches the outline. The rounded
    // slab fills the gaps between puffs and gives the flat base.
    auto shape = [&](cairo_t* c) {
        for (int i = 0; i < count; ++i) ellipse(c, puffs[i].x, puffs[i].y, puffs[i].rx, puffs[i].ry);
        roundRect(c, W * 0.08, H * 0.5, W * 0.84, H * 0.36, H * 0.18);
    };
    Rgba white = hex("#F4F7FA"), shade = hex("#C9D4E2");
    shaded(cr, shape, white, 6, -2);
    cairo_save(cr);
    // Any path left over would become part of the clip, hence the fresh start.
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    // A cool shadowed underside with a scalloped top, one scallop under each lower puff...
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, H * 0.74);
    for (int i = 0; i < n; ++i) {
        const Puff& p = puffs[i];
        // One arch per lower puff, each starting where the last ended and rising from 0.74 H to
        // about 0.64 H. The edge runs left to right only because those puffs were stored in that
        // order.
        cairo_curve_to(cr, p.x - p.rx * 0.9, H * 0.62, p.x + p.rx * 0.4, H * 0.6, p.x + p.rx * 0.7, H * 0.74);
    }
    cairo_line_to(cr, W, H * 0.74);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    setColor(cr, alpha(shade, 0.85));
    cairo_fill(cr);
    // ...and a shaded crescent along the lower right of each puff of the top row, where it bulges
    // out of the ones below.
    for (int i = n; i < count; ++i) {
        // The upper puffs were stored after the n lower ones, so counting from n picks out just
        // them.
        const Puff& p = puffs[i];
        crescent(cr, p.x, p.y, p.rx, p.ry, -p.rx * 0.12, -p.ry * 0.16, 0.98, alpha(shade, 0.55));
    }
    // Lifts the clip, which would otherwise cut off later drawing on this context.
    cairo_restore(cr);
}

// Picks the drawing by the entry's "thing" text; related things share a branch and differ in parts
// or colour. Many measures are fixed while others scale with the entry's size, so a new size can
// pull details apart.
void drawDecor(cairo_t* cr, const ImageEntry& e) {
    std::string t = e.text("thing");
    double W = e.width, H = e.height;
    Rng rng(e.name);
    if (t == "tree") {
        shaded(
            cr,
            [&](cairo_t* c) {
                // The trunk is drawn first and reaches up to 0.45 H, so that the crown covers its
                // top.
                polygon(c, {{W / 2 - 10, H}, {W / 2 + 10, H}, {W / 2 + 6, H * 0.45}, {W / 2 - 6, H * 0.45}});
            },
            hex("#6B4226"), 3);
        // The crown is one mass of leaf clumps with a single outline; the clumps in front show as
        // darker crescents along their lower right.
        struct Clump {
            // x counts in widths and y in heights, but r is a share of the width for both radii.
            // The highest clump tops out at 0.20 H - 0.24 W, so the crown fits only when H is at
            // least 1.2 W.
            double x, y, r;
        };
        static const Clump kClumps[] = {{0.30, 0.30, 0.22}, {0.52, 0.20, 0.24}, {0.72, 0.32, 0.22},
                                        {0.40, 0.42, 0.2},  {0.64, 0.44, 0.2},  {0.20, 0.44, 0.15},
                                        {0.84, 0.44, 0.13}};
        Rgba leaf = hex("#5E9E3A");
        shaded(
            cr,
            [&](cairo_t* c) {
                for (const Clump& k : kClumps) ellipse(c, W * k.x, H * k.y, W * k.r * 1.1, W * k.r);
            },
            leaf, 6, -2);
        cairo_save(cr);
        cairo_new_path(cr);
        // Repeats the crown's ellipses as a clip, so the crescents cannot spill over the outline.
        for (const Clump& k : kClumps) ellipse(cr, W * k.x, H * k.y, W * k.r * 1.1, W * k.r);
        cairo_clip(cr);
        // Entries 3 and 4 are the two clumps low in the middle of the crown; reordering kClumps
        // would shade others.
        for (int i = 3; i < 5; ++i) {
            const Clump& k = kClumps[i];
            double rx = W * k.r * 1.1, ry = W * k.r;
            crescent(cr, W * k.x, H * k.y, rx, ry, -rx * 0.1, -ry * 0.18, 1, darker(leaf, 0.2));
        }
        cairo_restore(cr);
        for (int i = 0; i < 6; ++i)  // blossoms
            flat(
                cr,
                [&](cairo_t* c) {
                    ellipse(c, rng.uniform(W * 0.15, W * 0.85), rng.uniform(H * 0.12, H * 0.45), 3, 3);
                },
                hex("#F7B2C4"), 1);
    } else if (t == "pine") {
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, W / 2 - 6, H * 0.75, 12, H * 0.25); }, hex("#6B4226"),
            2);
        for (int i = 0; i < 3; ++i) {
            // Tiers run 0.02 to 0.40, 0.24 to 0.60 and 0.46 to 0.80 of the height and widen
            // downwards. Each begins above the end of the one before and is painted over it.
            double top = H * (0.02 + i * 0.22), bot = H * (0.4 + i * 0.2), hw = W * (0.28 + i * 0.1);
            shaded(
                cr,
                [&](cairo_t* c) {
                    polygon(c, {{W / 2, top}, {W / 2 + hw, bot}, {W / 2 - hw, bot}});
                },
                hex("#2F6B3A"), 4);
        }
    } else if (t == "bush") {
        shaded(
            cr,
            [&](cairo_t* c) {
                ellipse(c, W * 0.3, H * 0.6, W * 0.28, H * 0.4);
                ellipse(c, W * 0.62, H * 0.5, W * 0.32, H * 0.48);
                // The box joins the two leaf masses and gives the bush a level foot.
                cairo_rectangle(c, W * 0.05, H * 0.6, W * 0.9, H * 0.38);
            },
            hex("#4F8F35"), 4, -2);
    } else if (t == "fence") {
        for (int i = 0; i < 4; ++i)
            shaded(
                cr,
                [&, i](cairo_t* c) {
                    // Posts are 14 wide at a fixed pitch of 44, the last ending at x = 152, while
                    // the rails follow W. A fence much wider than 158 would have bare rail at its
                    // right end.
                    polygon(c, {{6 + i * 44.0, H},
                                {20 + i * 44.0, H},
                                {20 + i * 44.0, 10},
                                {13 + i * 44.0, 2},
                                {6 + i * 44.0, 10}});
                },
                hex("#9C6B3F"), 2);
        shaded(
            cr,
            [&](cairo_t* c) {
                cairo_rectangle(c, 2, 20, W - 4, 9);
                cairo_rectangle(c, 2, 40, W - 4, 9);
            },
            hex("#8A5A36"), 2);
    } else if (t == "lantern" || t == "torch") {
        bool torch = t == "torch";
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, W / 2 - 4, H * 0.35, 8, H * 0.65); },
            torch ? hex("#4A3A52") : hex("#8A8F99"), 2);
        // The glow is painted after the post and before the head, so the flame or lantern box
        // stays crisp on top of it.
        glow(cr, W / 2, H * 0.22, W * 0.6, alpha(hex("#FFB347"), 0.6));
        if (torch) {
            flat(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, W / 2 - 9, H * 0.34);
                    cairo_curve_to(c, W / 2 - 10, H * 0.2, W / 2, H * 0.12, W / 2, H * 0.04);
                    cairo_curve_to(c, W / 2 + 3, H * 0.15, W / 2 + 11, H * 0.22, W / 2 + 9, H * 0.34);
                    cairo_close_path(c);
                },
                hex("#FF7A2F"), 1.5);
        } else {
            shaded(
                cr, [&](cairo_t* c) { roundRect(c, W / 2 - 13, H * 0.1, 26, H * 0.26, 4); }, hex("#FFE3A3"),
                3);
            flat(
                cr,
                [&](cairo_t* c) {
                    polygon(c, {{W / 2 - 17, H * 0.12}, {W / 2 + 17, H * 0.12}, {W / 2, H * 0.02}});
                },
                hex("#8E3B2E"), 2);
        }
    } else if (t == "sign" || t == "warning" || t == "neon_sign" || t == "holo_panel" || t == "console") {
        bool neon = t == "neon_sign" || t == "holo_panel";
        Rgba board = t == "warning"   ? hex("#E8B923")
                     : neon           ? hex("#14213D")
                     : t == "console" ? hex("#2E4468")
                                      : hex("#B58A5A");
        if (t == "sign")
            shaded(
                cr, [&](cairo_t* c) { cairo_rectangle(c, W / 2 - 4, H * 0.5, 8, H * 0.5); }, hex("#6B4226"),
                2);
        // Only the sign has a shorter board, which leaves its post visible below; the others fill
        // the image with a margin of 2.
        double bh = t == "sign" ? H * 0.55 : H - 4;
        shaded(
            cr, [&](cairo_t* c) { roundRect(c, 2, 2, W - 4, bh, 6); }, board, 3);
        if (t == "warning") {
            flat(
                cr,
                [&](cairo_t* c) {
                    polygon(c, {{W / 2, 12}, {W - 14, H - 14}, {14, H - 14}});
                },
                hex("#14213D"), 0);
            flat(
                cr,
                [&](cairo_t* c) {
                    // The bar is placed from the top and the dot from the bottom, so they stay
                    // apart only when H is above about 70.
                    roundRect(c, W / 2 - 3, 26, 6, 18, 2);
                    ellipse(c, W / 2, H - 22, 3.5, 3.5);
                },
                hex("#E8B923"), 0);
        } else if (neon) {
            Rgba glowC = t == "neon_sign" ? hex("#FF3EA5") : hex("#3EF2FF");
            glow(cr, W / 2, H / 2, W * 0.5, alpha(glowC, 0.35));
            setColor(cr, glowC);
            cairo_set_line_width(cr, 3);
            if (t == "neon_sign") {  // a neon kanji-like glyph and a bar
                cairo_move_to(cr, 20, 20);
                cairo_line_to(cr, 50, 20);
                cairo_move_to(cr, 35, 14);
                cairo_line_to(cr, 35, 52);
                cairo_move_to(cr, 20, 40);
                cairo_line_to(cr, 50, 40);
                cairo_move_to(cr, 66, 26);
                // The strokes to the left have fixed places and the two bars stretch with W, which
                // must exceed 106 for the shorter one to have length.
                cairo_line_to(cr, W - 18, 26);
                cairo_move_to(cr, 66, 44);
                cairo_line_to(cr, W - 40, 44);
            } else {
                for (int i = 0; i < 4; ++i) {
                    cairo_move_to(cr, 16, 20 + i * 16);
                    // Rows lie at 20, 36, 52 and 68 and end at the latest at W - 24. The random
                    // range is in order only when W is at least 70.
                    cairo_line_to(cr, 16 + rng.uniform(30, W - 40), 20 + i * 16);
                }
            }
            cairo_stroke(cr);
        } else if (t == "console") {
            for (int i = 0; i < 5; ++i)
                flat(
                    cr, [&, i](cairo_t* c) { roundRect(c, 12 + i * 16, H * 0.55, 10, 8, 2); },
                    i % 2 ? hex("#3EF2FF") : hex("#FF3EA5"), 1);
            flat(
                cr, [&](cairo_t* c) { roundRect(c, 12, 12, W - 24, H * 0.32, 3); }, hex("#0E1626"), 1.5);
        } else {
            setColor(cr, hex("#5A3A24"));
            cairo_set_line_width(cr, 3);
            // The arrow is measured from the board's height bh, not H, so it stays on the board
            // and off the post.
            cairo_move_to(cr, 16, bh * 0.45);
            cairo_line_to(cr, W - 20, bh * 0.45);
            cairo_move_to(cr, W - 30, bh * 0.3);
            cairo_line_to(cr, W - 18, bh * 0.45);
            cairo_line_to(cr, W - 30, bh * 0.6);
            cairo_stroke(cr);
        }
    } else if (t == "rock" || t == "skull" || t == "bones") {
        if (t == "rock") {
            shaded(
                cr,
                [&](cairo_t* c) {
                    polygon(c,
                            {{4, H - 2}, {12, H * 0.35}, {W * 0.45, 4}, {W - 14, H * 0.3}, {W - 3, H - 2}});
                },
                hex("#8A8F99"), 5);
        } else if (t == "skull") {
            shaded(
                cr,
                [&](cairo_t* c) {
                    ellipse(c, W / 2, H * 0.42, W * 0.42, H * 0.38);
                    roundRect(c, W * 0.28, H * 0.55, W * 0.44, H * 0.4, 4);
                },
                hex("#E8E0CC"), 4);
            flat(
                cr,
                [&](cairo_t* c) {
                    ellipse(c, W * 0.36, H * 0.45, 6, 7);
                    ellipse(c, W * 0.64, H * 0.45, 6, 7);
                },
                hex("#2B2130"), 0);
        } else {
            for (int i = 0; i < 3; ++i) {
                double x = 10 + i * 28, a = rng.uniform(-0.4, 0.4);
                cairo_save(cr);
                // The origin moves to the bone's middle before the turn, so each bone tilts in
                // place, by at most 0.4 radians. The middles lie at 24, 52 and 80; the restore
                // stops one tilt from carrying over to the next.
                cairo_translate(cr, x + 14, H / 2 + 4);
                cairo_rotate(cr, a);
                shaded(
                    cr,
                    [&](cairo_t* c) {
                        roundRect(c, -16, -3, 32, 6, 3);
                        ellipse(c, -16, 0, 4, 5);
                        ellipse(c, 16, 0, 4, 5);
                    },
                    hex("#E8E0CC"), 2);
                cairo_restore(cr);
            }
        }
    } else if (t == "pipe_v" || t == "pipe_h" || t == "light_strip") {
        bool vert = t == "pipe_v";
        Rgba pc = t == "light_strip" ? hex("#2E4468") : hex("#7D8894");
        shaded(
            cr,
            [&](cairo_t* c) {
                // The bar meets both image edges along its length and is inset only across it. The
                // light strip takes the horizontal form.
                if (vert)
                    cairo_rectangle(c, 8, 0, W - 16, H);
                else
                    cairo_rectangle(c, 0, 6, W, H - 12);
            },
            pc, 4);
        if (t == "light_strip") {
            glow(cr, W / 2, H / 2, W * 0.4, alpha(hex("#3EF2FF"), 0.4));
            flat(
                cr, [&](cairo_t* c) { roundRect(c, 6, H / 2 - 2, W - 12, 4, 2); }, hex("#3EF2FF"), 0);
        } else {
            for (int i = 1; i < 4; ++i)
                shaded(
                    cr,
                    [&, i](cairo_t* c) {
                        // Collars sit at a quarter, half and three quarters of the length, centred
                        // there and 4 wider than the pipe on each side.
                        if (vert)
                            cairo_rectangle(c, 4, i * H / 4 - 5, W - 8, 10);
                        else
                            cairo_rectangle(c, i * W / 4 - 5, 2, 10, H - 4);
                    },
                    hex("#5A6470"), 2);
        }
    } else if (t == "crate" || t == "barrel" || t == "vent") {
        if (t == "crate") {
            shaded(
                cr, [&](cairo_t* c) { cairo_rectangle(c, 2, 2, W - 4, H - 4); }, hex("#B07A45"), 4);
            setColor(cr, hex("#6B4226"));
            cairo_set_line_width(cr, 4);
            cairo_move_to(cr, 8, 8);
            cairo_line_to(cr, W - 8, H - 8);
            cairo_move_to(cr, W - 8, 8);
            cairo_line_to(cr, 8, H - 8);
            cairo_stroke(cr);
            // The fill is fully transparent, so this pass leaves the boards and braces showing.
            flat(
                cr, [&](cairo_t* c) { cairo_rectangle(c, 2, 2, W - 4, H - 4); }, {0, 0, 0, 0}, 2);
        } else if (t == "barrel") {
            shaded(
                cr, [&](cairo_t* c) { roundRect(c, 3, 2, W - 6, H - 4, 8); }, hex("#8C4A2F"), 4);
            flat(
                cr,
                [&](cairo_t* c) {
                    cairo_rectangle(c, 3, 14, W - 6, 8);
                    cairo_rectangle(c, 3, H - 22, W - 6, 8);
                },
                hex("#E8B923"), 1.5);
        } else {
            shaded(
                cr, [&](cairo_t* c) { roundRect(c, 2, 2, W - 4, H - 4, 6); }, hex("#5A6470"), 3);
            for (int i = 0; i < 5; ++i)
                flat(
                    cr, [&, i](cairo_t* c) { roundRect(c, 10, 10 + i * 9, W - 20, 4, 2); }, hex("#1E2228"),
                    0);
        }
    } else if (t == "lamp" || t == "antenna") {
        // The rod is H long from either start, so the antenna's runs past the bottom edge, where
        // the surface cuts it off.
        shaded(
            cr, [&](cairo_t* c) { cairo_rectangle(c, W / 2 - 3, t == "lamp" ? 0 : H * 0.2, 6, H); },
            hex("#7D8894"), 2);
        Rgba lc = t == "lamp" ? hex("#4FA3FF") : hex("#FF3EA5");
        double ly = t == "lamp" ? H * 0.62 : H * 0.18;
        glow(cr, W / 2, ly, W * 0.5, alpha(lc, 0.5));
        if (t == "lamp")
            shaded(
                cr,
                [&](cairo_t* c) {
                    polygon(
                        c,
                        {{W / 2 - 22, ly}, {W / 2 + 22, ly}, {W / 2 + 10, ly - 18}, {W / 2 - 10, ly - 18}});
                },
                hex("#4E5660"), 3);
        // Drawn after the shade and centred 2 below its rim, so the bulb shows across the edge.
        flat(
            cr, [&](cairo_t* c) { ellipse(c, W / 2, ly + 2, 8, 5); }, lc, 1.5);
        if (t == "antenna") {
            setColor(cr, hex("#7D8894"));
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, 8, H * 0.4);
            cairo_line_to(cr, W - 8, H * 0.4);
            cairo_move_to(cr, 14, H * 0.6);
            cairo_line_to(cr, W - 14, H * 0.6);
            cairo_stroke(cr);
        }
    } else if (t == "crystal" || t == "crystals" || t == "stalagmite") {
        int n = t == "crystals" ? 4 : 1;
        for (int i = 0; i < n; ++i) {
            // A single piece fills 0.8 of the width. Four pieces stand at 0.2, 0.4, 0.6 and 0.8
            // with half width 0.1, so neighbours just touch at the shoulders.
            double cx = n == 1 ? W / 2 : W * (0.2 + 0.2 * i), hw = n == 1 ? W * 0.4 : W * 0.1,
                   top = n == 1 ? 4 : H * rng.uniform(0.1, 0.45);
            Rgba col = t == "stalagmite" ? hex("#4A3A52") : (i % 2 ? hex("#9B5FD0") : hex("#7B3FA0"));
            if (t != "stalagmite") glow(cr, cx, H * 0.6, hw * 3, alpha(col, 0.3));
            shaded(
                cr,
                [&](cairo_t* c) {
                    // The shoulders drop by half of what the tip drops: in an image 100 high, a
                    // tip at 10 has shoulders at 40 and one at 40 has them at 60 - 5 = 55. They
                    // stay below the tip for the whole random range.
                    polygon(c, {{cx, top},
                                {cx + hw, H * 0.35 + top * 0.5},
                                {cx + hw * 0.8, H},
                                {cx - hw * 0.8, H},
                                {cx - hw, H * 0.35 + top * 0.5}});
                },
                col, 4);
        }
    } else if (t == "plant") {
        shaded(
            cr,
            [&](cairo_t* c) {
                polygon(c, {{W * 0.2, H * 0.7}, {W * 0.8, H * 0.7}, {W * 0.7, H}, {W * 0.3, H}});
            },
            hex("#2E4468"), 3);
        for (int i = 0; i < 5; ++i) {
            // Minus a quarter turn times two points up, as y grows downwards. The five leaves fan
            // out by up to 0.9 radians either way; only their centres follow the arc, the ellipses
            // themselves stay upright.
            double a = -M_PI / 2 + (i - 2) * 0.45;
            shaded(
                cr,
                [&](cairo_t* c) {
                    ellipse(c, W / 2 + std::cos(a) * H * 0.3, H * 0.7 + std::sin(a) * H * 0.35, 7, 16);
                },
                hex("#3FBF7F"), 3);
        }
        // Painted last, so the light tints the leaves as well as the space around them.
        glow(cr, W / 2, H * 0.4, W * 0.5, alpha(hex("#3EF2FF"), 0.2));
    } else {
        // A name that matches no branch is not an error: it draws this plain grey slab, so a
        // misspelt thing shows up in the picture.
        flat(
            cr, [&](cairo_t* c) { roundRect(c, 2, 2, W - 4, H - 4, 6); }, hex("#8A8F99"), 2);
    }
}

// The looks are registered as a side effect of initialising this constant, before any drawing can
// look them up by name. The chain stops at the first false, in which case the later looks are not
// registered.
const bool registered =
    registerLook("house", drawHouse) && registerLook("cloud", drawCloud) && registerLook("decor", drawDecor);

}  // namespace
}  // namespace assetgen
