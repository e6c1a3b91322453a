// The sky-less panoramas: world 0's hills and mountains and world 3's skyline, laid out over the
// whole panorama so that its parts meet; their sky stays clear so that the sky gradient and the
// clouds show through.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/BackdropKit.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {
namespace {

// A range of the world 0 panorama, farthest first. Heights count up from the bottom of a part; the
// woods cover the ridge wherever a slow wave of its own rises above `woods`; mist may gather at the
// range's feet.
struct Range {
    double base, amp;
    int seed, octaves;
    bool peaked, snow, mist;
    const char* fill;
    double treeSize, woods, conifers;
};
const Range kRanges[] = {
    {420, 300, 203, 6, true, true, true, "#8790B2", 0, 0, 0},          // snowy mountains
    {350, 150, 107, 4, true, false, true, "#77809F", 0, 0, 0},         // their foothills
    {290, 100, 113, 4, false, false, true, "#6A8189", 7, 0.4, 0.7},    // far hills with the pagodas
    {205, 85, 126, 4, false, false, false, "#587758", 13, -0.3, 0.8},  // terraced middle hills
    {110, 50, 139, 4, false, false, false, "#3D5A42", 20, -1.2, 0.4},  // the forest edge
    {50, 30, 152, 3, false, false, false, "#34503A", 24, -0.4, 0.3},   // a nearer row of woods
};
// Terraced fields on the middle hills, at panorama x with their half width; no trees grow on them.
struct Field {
    double x, half;
};
const Field kFields[] = {{700, 200}, {2250, 170}, {3500, 230}};
const int kFieldRange = 3;
// Pagodas on the far hills, at panorama x; the woods keep clear of their grounds.
struct Pagoda {
    double x, scale;
};
const Pagoda kPagodas[] = {{1250, 0.6}, {3150, 0.45}};
const int kPagodaRange = 2;

struct Tree {
    double x, ground, size;
    bool conifer;
};

// How far a tree rises above the ground at `dx` from its trunk: a pointed fir or a round crown.
double treeRise(const Tree& t, double dx) {
    dx = std::fabs(dx);
    if (t.conifer) return dx < 0.7 * t.size ? 2.6 * t.size * (1 - dx / (0.7 * t.size)) : 0;
    return dx < t.size ? 0.9 * t.size + std::sqrt(t.size * t.size - dx * dx) : 0;
}

// One range laid over the whole panorama: its bare ridge and its trees, both at panorama x.
class Ridge {
  public:
    Ridge(int index, double H, double period, int v)
        : index_(index), r_(kRanges[index]), H_(H), period_(period), v_(v) {
        const Range& r = r_;
        if (r.treeSize <= 0) return;
        Rng rng(static_cast<uint64_t>(r.seed) * 7 + v);
        for (double x = 0; x < period; x += r.treeSize * rng.uniform(0.55, 0.9)) {
            double size = r.treeSize * rng.uniform(0.75, 1.25);
            bool conifer = rng.uniform() < r.conifers;
            if (wave(x, period, r.seed + 50 + v, 2) < r.woods || cleared(x)) continue;
            trees_.push_back({x, bare(x), size, conifer});
        }
    }
    double bare(double x) const {
        return H_ - r_.base -
               r_.amp * (0.5 + 0.5 * wave(x, period_, r_.seed + v_, r_.octaves, r_.peaked) / 1.9);
    }
    // The silhouette: the ridge, or a crown where one stands higher.
    double top(double x) const {
        double y = bare(x);
        for (const Tree& t : trees_) {
            double dx = std::remainder(x - t.x, period_);
            if (std::fabs(dx) < t.size) y = std::min(y, t.ground - treeRise(t, dx));
        }
        return y;
    }

  private:
    bool cleared(double x) const {
        auto near = [&](double at, double half) { return std::fabs(std::remainder(x - at, period_)) < half; };
        for (const Field& f : kFields)
            if (index_ == kFieldRange && near(f.x, f.half)) return true;
        for (const Pagoda& p : kPagodas)
            if (index_ == kPagodaRange && near(p.x, 70 * p.scale)) return true;
        return false;
    }
    int index_;
    const Range& r_;
    double H_, period_;
    int v_;
    std::vector<Tree> trees_;
};

void pagoda(cairo_t* cr, double px, double by, double s) {
    const double ink = 2 * s;
    for (int f = 0; f < 4; ++f) {
        double w = (90 - f * 16) * s, y = by - f * 42 * s;
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, px - w / 2 + 10 * s, y - 30 * s, w - 20 * s, 30 * s); },
            hex("#4F4858"), ink);
        // The eaves sweep up at their corners.
        flat(
            cr,
            [&](cairo_t* c) {
                double l = px - w / 2 - 14 * s, r = px + w / 2 + 14 * s, eave = y - 26 * s,
                       ridge = y - 42 * s;
                cairo_move_to(c, l, eave - 8 * s);
                cairo_curve_to(c, l + 10 * s, eave, r - 10 * s, eave, r, eave - 8 * s);
                cairo_curve_to(c, r - 8 * s, eave - 6 * s, px + w / 2 - 4 * s, ridge, px + w / 2 - 8 * s,
                               ridge);
                cairo_line_to(c, px - w / 2 + 8 * s, ridge);
                cairo_curve_to(c, px - w / 2 + 4 * s, ridge, l + 8 * s, eave - 6 * s, l, eave - 8 * s);
                cairo_close_path(c);
            },
            hex("#6A3C40"), ink);
    }
    double tip = by - 4 * 42 * s + 10 * s;
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, px - 2 * s, tip - 34 * s, 4 * s, 34 * s); }, hex("#8A7A5A"),
        ink);
    for (int k = 0; k < 3; ++k)
        flat(
            cr, [&](cairo_t* c) { ellipse(c, px, tip - 10 * s - k * 8 * s, 6 * s, 2 * s); }, hex("#8A7A5A"),
            1.5 * s);
}

// Mountains are lit from the left: each slope that falls away to the right, from a crest down to
// the next hollow, lies in a wedge of shadow that narrows down the mountain's flank. Crests and
// hollows are found over the whole panorama, so a wedge cut by one part's edge goes on in the next.
void shadeFaces(cairo_t* cr, const Ridge& ridge, double W, double x0, double period) {
    const double step = 4;
    const int n = static_cast<int>(period / step), reach = 15;
    std::vector<double> y(n);
    for (int i = 0; i < n; ++i) y[i] = ridge.bare(i * step);
    auto at = [&](int i) { return y[((i % n) + n) % n]; };
    auto extreme = [&](int i, bool crest) {
        for (int k = -reach; k <= reach; ++k)
            if (k != 0 && (crest ? at(i + k) < at(i) : at(i + k) > at(i))) return false;
        return true;
    };
    for (int i = 0; i < n; ++i) {
        if (!extreme(i, true)) continue;
        int j = i + 1;
        while (j < i + n && !extreme(j, false)) ++j;
        double px = i * step, py = at(i), vx = j * step, vy = at(j);
        // A ripple or a long gentle slope is no face that the light would leave dark.
        if (vy - py < 20 || (vy - py) < 0.2 * (vx - px)) continue;
        wrapped(period, [&](double off) {
            double a = px + off - x0, b = vx + off - x0;
            if (b < 0 || a > W) return;
            cairo_move_to(cr, a, py);
            for (int k = i + 1; k <= j; ++k) cairo_line_to(cr, k * step + off - x0, at(k));
            cairo_line_to(cr, a + 0.55 * (b - a), vy + 0.9 * (vy - py));
            cairo_close_path(cr);
            setColor(cr, alpha(kInk, 0.16));
            cairo_fill(cr);
        });
    }
}

void hills(cairo_t* cr, double W, double H, double x0, double period, int v) {
    // x0 places this part within the whole panorama; every feature is laid out in panorama x, so
    // what one part cuts at its edge the next part carries on.
    const int kRangeCount = static_cast<int>(sizeof kRanges / sizeof kRanges[0]);
    for (int i = 0; i < kRangeCount; ++i) {
        const Range& r = kRanges[i];
        Ridge ridge(i, H, period, v);
        const double step = r.treeSize > 0 ? 2 : 4;
        std::vector<double> top;
        for (double x = 0; x <= W; x += step) top.push_back(ridge.top(x0 + x));
        auto silhouette = [&](cairo_t* c) {
            cairo_move_to(c, 0, top[0]);
            for (size_t k = 1; k < top.size(); ++k) cairo_line_to(c, k * step, top[k]);
        };
        silhouette(cr);
        cairo_line_to(cr, W, H);
        cairo_line_to(cr, 0, H);
        cairo_close_path(cr);
        const bool wooded = r.treeSize > 0;
        setColor(cr, wooded ? darker(hex(r.fill), 0.22) : hex(r.fill));
        cairo_fill_preserve(cr);
        if (r.snow || r.peaked) {  // snow and shade on the peaks, within the range's own shape
            cairo_save(cr);
            cairo_clip(cr);
            if (r.snow) {
                traceAcross(cr, W, 4, [&](double x) {
                    return H - r.base - r.amp * 0.62 + 14 * wave(x0 + x, period, r.seed + 3 + v, 3);
                });
                cairo_line_to(cr, W, 0);
                cairo_line_to(cr, 0, 0);
                cairo_close_path(cr);
                setColor(cr, mix(hex(r.fill), hex("#D6DCEA"), 0.7));
                cairo_fill(cr);
            }
            if (r.peaked) shadeFaces(cr, ridge, W, x0, period);
            cairo_restore(cr);
        }
        cairo_new_path(cr);
        if (wooded) {  // the woods stand out darker than the open hillside they grow on
            traceAcross(cr, W, step, [&](double x) { return ridge.bare(x0 + x); });
            cairo_line_to(cr, W, H);
            cairo_line_to(cr, 0, H);
            cairo_close_path(cr);
            setColor(cr, hex(r.fill));
            cairo_fill(cr);
        }
        if (i == kFieldRange) {
            for (const Field& f : kFields)
                wrapped(period, [&](double off) {
                    double cx = f.x + off - x0;
                    if (cx + f.half < 0 || cx - f.half > W) return;
                    // Steps that follow the hill's contour, narrower as they go down the slope.
                    for (int k = 0; k < 6; ++k) {
                        double half = f.half * std::sqrt(1 - k * k / 40.0), a = cx - half, b = cx + half;
                        auto edge = [&](double x, int n) { return ridge.bare(x0 + x) + 12 + n * 15; };
                        cairo_move_to(cr, a, edge(a, k));
                        for (double x = a; x <= b; x += 6) cairo_line_to(cr, x, edge(x, k));
                        for (double x = b; x >= a; x -= 6) cairo_line_to(cr, x, edge(x, k + 1));
                        cairo_close_path(cr);
                        setColor(cr, k % 2 ? hex("#6B8C5A") : hex("#7A9A62"));
                        cairo_fill_preserve(cr);
                        setColor(cr, alpha(kInk, 0.4));
                        cairo_set_line_width(cr, 1.5);
                        cairo_stroke(cr);
                    }
                });
        }
        if (i == kPagodaRange) {
            for (const Pagoda& p : kPagodas)
                wrapped(period, [&](double off) {
                    double px = p.x + off - x0;
                    if (px > -200 && px < W + 200) pagoda(cr, px, ridge.bare(p.x) + 6, p.scale);
                });
        }
        // Only the ridge is outlined: the parts stand side by side, and an outline down their
        // cut edges would show as a seam between them.
        silhouette(cr);
        setColor(cr, alpha(kInk, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        if (r.mist) {
            // Mist lies over the land only; ATOP keeps the sky above it clear.
            double y = H - r.base;
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 70, 0, y + 30);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.86, 0.9, 0.93, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.6, 0.86, 0.9, 0.93, 0.35);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.86, 0.9, 0.93, 0);
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
            cairo_set_source(cr, g);
            cairo_rectangle(cr, 0, y - 70, W, 100);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_pattern_destroy(g);
        }
    }
}

// How a tower ends at the top and how its face is lit.
enum class Roof { Plant, Setback, Mast, Spire };
enum class Face { Windows, GlassBands };

struct Tower {
    double x, w, h;
    Roof roof;
    Face face;
    double roofHeight;
    bool sign;
};

// Roof pieces stand behind the tower's body, so its top outline closes them off cleanly.
void towerRoof(cairo_t* cr, const Tower& t, double bx, double top, Rgba body) {
    double w = t.w - 6, cx = bx + w / 2;
    switch (t.roof) {
        case Roof::Plant:
            for (double px : {bx + w * 0.15, bx + w * 0.6})
                flat(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, px, top - 14, w * 0.22, 16); },
                    darker(body, 0.15), 2);
            break;
        case Roof::Setback:
            shaded(
                cr,
                [&](cairo_t* c) {
                    cairo_rectangle(c, bx + w * 0.18, top - t.roofHeight, w * 0.64, t.roofHeight + 4);
                },
                body, 4, 2);
            break;
        case Roof::Mast:
            cairo_move_to(cr, cx, top);
            cairo_line_to(cr, cx, top - t.roofHeight);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            glow(cr, cx, top - t.roofHeight, 12, alpha(hex("#FF3A3A"), 0.8));
            break;
        case Roof::Spire:
            flat(
                cr,
                [&](cairo_t* c) {
                    polygon(c,
                            {{bx + w * 0.25, top + 2}, {cx, top - t.roofHeight}, {bx + w * 0.75, top + 2}});
                },
                body, 2);
            break;
    }
}

void towerFace(cairo_t* cr, const Tower& t, double bx, double top, double H, int r) {
    double w = t.w - 6;
    if (t.face == Face::GlassBands) {
        for (double y = top + 12; y < H - 10; y += 18)
            flat(
                cr, [&](cairo_t* c) { cairo_rectangle(c, bx + 6, y, w - 12, 5); },
                alpha(hex("#6FD8F0"), 0.45), 0);
        return;
    }
    Rng win(static_cast<uint64_t>(t.x * 7) + r);
    for (double wy = top + 14; wy < H - 20; wy += 22)
        for (double wx = bx + 10; wx < bx + w - 12; wx += 16)
            if (win.uniform() < 0.45)
                flat(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, wx, wy, 7, 10); },
                    win.uniform() < 0.2 ? hex("#FF3EA5") : (r == 2 ? hex("#FFE9A8") : hex("#9FE8FF")), 0);
}

void skyline(cairo_t* cr, double W, double H, double x0, double period, int v) {
    // A hazy far row of bare silhouettes, then three rows of lit towers, farthest first.
    static const char* body[4] = {"#56698A", "#3A4B66", "#25344F", "#17223A"};
    for (int r = -1; r < 3; ++r) {
        Rng row(static_cast<uint64_t>(v) * 131 + r + 1);
        // Towers are laid out over the whole panorama, which repeats: the row starts at an offset
        // so that no tower side falls on a part's edge, and the last tower is widened to meet the
        // first one again one period on.
        const double start = row.uniform(20, 50);
        for (double x = start; x < start + period;) {
            Tower t{x, row.uniform(60, 150), 0, Roof::Plant, Face::Windows, 0, false};
            t.h = r < 0 ? row.uniform(420, 600) : row.uniform(180, 520) - r * 80 + 60 * r;
            if (start + period - (x + t.w) < 60) t.w = start + period - x;
            double pick = row.uniform();
            t.roof = pick < 0.35   ? Roof::Plant
                     : pick < 0.6  ? Roof::Setback
                     : pick < 0.85 ? Roof::Mast
                                   : Roof::Spire;
            t.roofHeight = row.uniform(30, 70);
            t.face = r == 1 && row.uniform() < 0.3 ? Face::GlassBands : Face::Windows;
            t.sign = r == 2 && row.uniform() < 0.3;
            wrapped(period, [&](double off) {
                double bx = x + off - x0;
                if (bx + t.w < -4 || bx > W + 4) return;
                double top = H - t.h - (2 - std::max(r, 0)) * 60;
                Rgba tone = hex(body[r + 1]);
                if (r < 0) {
                    // Far towers are flat haze: no outline, no lights, so they recede.
                    flat(
                        cr, [&](cairo_t* c) { cairo_rectangle(c, bx, top, t.w - 6, H - top); }, tone, 0);
                    if (t.roof == Roof::Spire || t.roof == Roof::Mast)
                        flat(
                            cr,
                            [&](cairo_t* c) {
                                polygon(c, {{bx + t.w * 0.3, top + 1},
                                            {bx + t.w / 2 - 3, top - t.roofHeight},
                                            {bx + t.w * 0.7 - 6, top + 1}});
                            },
                            tone, 0);
                    return;
                }
                towerRoof(cr, t, bx, top, tone);
                shaded(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, bx, top, t.w - 6, H - top); }, tone, 4, 2);
                towerFace(cr, t, bx, top, H, r);
                if (t.sign) {
                    glow(cr, bx + t.w / 2, top + 30, 50, alpha(hex("#3EF2FF"), 0.35));
                    flat(
                        cr, [&](cairo_t* c) { roundRect(c, bx + 8, top + 22, t.w - 22, 14, 4); },
                        hex("#3EF2FF"), 2);
                }
            });
            x += t.w;
        }
    }
}

void drawPanorama(cairo_t* cr, const ImageEntry& e) {
    int world = e.integer("world"), v = e.integer("variant", 1), part = e.integer("part", 1),
        parts = e.integer("parts", 1);
    double x0 = (part - 1) * e.width, period = parts * e.width;
    if (world == 3)
        skyline(cr, e.width, e.height, x0, period, v);
    else
        hills(cr, e.width, e.height, x0, period, v);
}

const bool registered = registerLook("panorama", drawPanorama);

}  // namespace
}  // namespace assetgen
