// Looks of the giant spider: its walk, fall and remains, the web shooter and the webs.
#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/BossKit.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// Where each of a side's four legs is rooted on the body, where its foot stands and how high its
// knee rises; the far side's legs stand a little behind the near side's.
struct SpiderLeg {
    double hipX, footX, kneeY;
};
constexpr std::array<SpiderLeg, 4> kNearLegs{{{112, 16, 30}, {124, 80, 14}, {138, 196, 16}, {150, 278, 30}}};
constexpr std::array<SpiderLeg, 4> kFarLegs{{{118, 46, 42}, {130, 106, 26}, {144, 172, 28}, {156, 248, 42}}};
const Rgba kSpider = hex("#3A2E40"), kSpiderFar = hex("#241C2A"), kSpiderHead = hex("#4A3A52"),
           kSpiderMark = hex("#FF3EA5");

// One side's legs. Walking, the legs step in alternating fours (near first and third with far second
// and fourth): a foot on the ground slides back, a lifted one swings forward. Curled, as a dead or
// falling spider holds them, they fold in under the body.
void spiderLegs(cairo_t* cr, const std::array<SpiderLeg, 4>& legs, bool far, double groundY, double hipY,
                int frame, bool curled) {
    Rgba color = far ? kSpiderFar : kSpider;
    for (int i = 0; i < 4; ++i) {
        const SpiderLeg& l = legs[i];
        Pt hip{l.hipX, hipY};
        Pt knee{l.hipX + (l.footX - l.hipX) * 0.55, l.kneeY}, foot{l.footX, groundY};
        if (curled) {
            knee = {l.hipX + (l.footX - l.hipX) * 0.42, hipY + 44};
            foot = {l.hipX + (l.footX - l.hipX) * 0.12, hipY + 78};
        } else {
            double u = std::fmod((frame - 1) / 8.0 + ((i % 2 == 0) == far ? 0.5 : 0), 1.0);
            double stride = 30, dx, lift = 0;
            if (u < 0.5) {
                dx = stride * (2 * u - 0.5);
            } else {
                double sw = (u - 0.5) * 2;
                dx = stride * (0.5 - sw);
                lift = std::sin(sw * M_PI) * 26;
            }
            foot.x += dx;
            foot.y -= lift;
            knee.x += dx * 0.5;
            knee.y -= lift * 0.4;
        }
        shaded(
            cr, [&](cairo_t* c) { limb(c, knee, foot, 12, 5); }, color, 3);
        shaded(
            cr, [&](cairo_t* c) { limb(c, hip, knee, 16, 12); }, color, 3);
        flat(
            cr, [&](cairo_t* c) { ellipse(c, knee.x, knee.y, 7, 7); }, darker(color, 0.2), 2);
        Pt band{knee.x + (foot.x - knee.x) * 0.18, knee.y + (foot.y - knee.y) * 0.18};
        if (!far)
            flat(
                cr, [&](cairo_t* c) { ellipse(c, band.x, band.y, 4, 4); }, kSpiderMark, 1.5);
    }
}

// The spider upright in a 300 x 240 frame, facing left (it shoots that way): a great marked abdomen,
// a head with a cluster of burning eyes over hooked fangs, and eight long legs whose knees rise above
// its back. The web shooter, a sprite of its own, pokes out under the head.
void spiderBody(cairo_t* cr, int frame, bool curled, bool dead) {
    double bob = curled ? 0 : std::cos((frame - 1) * M_PI / 2) * 3;
    double hipY = 104 + bob;
    spiderLegs(cr, kFarLegs, true, 232, hipY - 6, frame, curled);
    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, 204, 92, 88, 68); }, kSpider, 9);
    flat(
        cr,
        [&](cairo_t* c) {
            polygon(c, {{184, 58}, {226, 58}, {205, 92}});
            polygon(c, {{205, 92}, {228, 128}, {182, 128}});
        },
        kSpiderMark, 2);
    for (int i = 0; i < 3; ++i)  // chevrons down the back
        flat(
            cr,
            [&](cairo_t* c) {
                double x = 244 + i * 14, y = 52 + i * 12;
                polygon(c, {{x - 8, y}, {x, y + 6}, {x + 8, y - 2}, {x, y + 2}});
            },
            kSpiderMark, 1.5);
    setColor(cr, kInk);  // bristles along the back
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        double a = M_PI * (1.15 + i * 0.085), x = 204 + std::cos(a) * 88, y = 92 + std::sin(a) * 68;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a + 0.3) * 8, y + std::sin(a + 0.3) * 8);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The near legs come out from under the head, which stays in front so the face reads.
    spiderLegs(cr, kNearLegs, false, 238, hipY, frame, curled);
    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    shaded(
        cr, [&](cairo_t* c) { ellipse(c, 120, 82, 50, 38); }, kSpiderHead, 6);
    for (double fx : {86.0, 104.0}) {  // fangs under the head
        shaded(
            cr, [&](cairo_t* c) { ellipse(c, fx, 108, 10, 12); }, kSpiderFar, 3);
        flat(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, fx - 6, 114);
                cairo_curve_to(c, fx - 8, 128, fx - 2, 136, fx + 6, 140);
                cairo_curve_to(c, fx + 2, 132, fx + 1, 124, fx + 5, 115);
                cairo_close_path(c);
            },
            hex("#F4F1E8"), 1.5);
    }
    struct Eye {
        double x, y, r;
    };
    for (Eye eye : {Eye{82, 72, 7}, Eye{98, 68, 7}, Eye{76, 58, 4}, Eye{90, 54, 4}, Eye{104, 52, 4},
                    Eye{116, 56, 3.5}}) {
        if (dead) {
            crossedEye(cr, {eye.x - eye.r, eye.y - eye.r}, {eye.x + eye.r, eye.y + eye.r});
            continue;
        }
        glow(cr, eye.x, eye.y, eye.r * 2.4, alpha(hex("#FF2A2A"), 0.55));
        flat(
            cr, [&](cairo_t* c) { ellipse(c, eye.x, eye.y, eye.r, eye.r); }, hex("#FF2A2A"), 1.5);
        flat(
            cr,
            [&](cairo_t* c) {
                ellipse(c, eye.x - eye.r * 0.35, eye.y - eye.r * 0.35, eye.r * 0.3, eye.r * 0.3);
            },
            hex("#FFD0D0"), 0);
    }
    cairo_restore(cr);
}

void drawSpider(cairo_t* cr, const ImageEntry& e) {
    std::string frame = e.text("frame", "1");
    double W = e.width, H = e.height;
    bool dead = frame == "dead", falling = frame == "falling";
    cairo_save(cr);
    if (falling) {  // on its back with the legs drawn in as it drops
        cairo_translate(cr, 0, H);
        cairo_scale(cr, 1, -1);
    } else if (dead) {
        // On its back on the ground, shrunk to the lower frame, in a dark pool.
        flat(
            cr, [&](cairo_t* c) { ellipse(c, W / 2, H - 8, W / 2 - 6, 6); }, hex("#8A0303"), 2);
        double k = 0.66;
        cairo_translate(cr, W * (1 - k) / 2, H - 4);
        cairo_scale(cr, k, -k);
        cairo_translate(cr, 0, -28);
    }
    spiderBody(cr, (dead || falling) ? 1 : std::atoi(frame.c_str()), dead || falling, dead);
    cairo_restore(cr);
}

void drawSpiderShooter(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame", 1);
    double W = e.width, H = e.height, open = (f - 1) / 4.0;
    // A ribbed gland that points left from the spider's middle; only its mouth shows under the head,
    // and the mouth opens over the frames to spit the web.
    shaded(
        cr,
        [&](cairo_t* c) {
            polygon(
                c,
                {{W, H / 2 - 24}, {20, H / 2 - 9 - open * 6}, {20, H / 2 + 9 + open * 6}, {W, H / 2 + 24}});
        },
        kSpiderHead, 3);
    setColor(cr, darker(kSpiderHead, 0.4));
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 5; ++i) {
        double x = 20 + i * 12, half = 9 + open * 6 + (15 - open * 6) * (x - 20) / (W - 20);
        cairo_move_to(cr, x, H / 2 - half + 2);
        cairo_line_to(cr, x, H / 2 + half - 2);
    }
    cairo_stroke(cr);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 20, H / 2, 6 + open * 5, 10 + open * 7); }, kSpiderMark, 2);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, 18, H / 2, 3 + open * 5, 6 + open * 6); }, hex("#F4F1E8"), 1.5);
    if (f > 2) glow(cr, 14, H / 2, 18, alpha({1, 1, 1, 1}, 0.7));
}

void drawWeb(cairo_t* cr, const ImageEntry& e) {
    int step = e.integer("step", 1);
    double W = e.width, c = W / 2, R = W / 2 - 4;
    double spread = step == 3 ? 0.45 : step == 2 ? 0.75 : 1.0;  // web_003 is the folded one
    setColor(cr, hex("#F4F1E8"));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + std::cos(a) * R * spread, c + std::sin(a) * R * spread);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int ring = 1; ring <= 4; ++ring) {
        double r = R * spread * ring / 4.5;
        for (int i = 0; i <= 8; ++i) {
            double a = i * M_PI / 4, rr = r * (i % 2 ? 0.92 : 1);
            if (i == 0)
                cairo_move_to(cr, c + std::cos(a) * rr, c + std::sin(a) * rr);
            else
                cairo_line_to(cr, c + std::cos(a) * rr, c + std::sin(a) * rr);
        }
    }
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

const bool registered = registerLook("spider", drawSpider) &&
                        registerLook("spider_shooter", drawSpiderShooter) && registerLook("web", drawWeb);

}  // namespace
}  // namespace assetgen
