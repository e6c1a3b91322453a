#pragma once
// Drawing helpers shared by the looks: colours, paths and the house style (flat shapes with a dark
// 2-point outline, one soft highlight and one shadow tone).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Pt {
    double x = 0, y = 0;
};

// "#RRGGBB" or "#RRGGBBAA"; anything else gives magenta so a typo shows.
Rgba hex(const std::string& text);
Rgba mix(Rgba a, Rgba b, double t);
Rgba lighter(Rgba c, double t);
Rgba darker(Rgba c, double t);
Rgba alpha(Rgba c, double a);

// The dark outline colour of every shape.
extern const Rgba kInk;

void setColor(cairo_t* cr, Rgba c);

using PathFn = std::function<void(cairo_t*)>;

// Fills the path `shape` draws with `base`, a shadow tone along its lower right and a highlight along
// its upper left, then strokes the outline. `rim` is how far the tones reach in (points). A negative
// outline width draws the outline under the fill, so that overlapping sub-shapes show one edge.
void shaded(cairo_t* cr, const PathFn& shape, Rgba base, double rim = 3, double outline = 2);
// Flat fill with an outline, for small parts where tones would only blur.
void flat(cairo_t* cr, const PathFn& shape, Rgba fill, double outline = 2, Rgba ink = kInk);

// Path builders (they add to the current path).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, std::initializer_list<Pt> pts);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
// A tapered limb from a to b with the given widths at each end, with round ends; `swell` bows its
// sides out near a, like a muscle.
void limb(cairo_t* cr, Pt a, Pt b, double wa, double wb, double swell = 0);

// The part of an ellipse that the same ellipse, moved by (dx, dy) and shrunk by `shrink`, leaves
// uncovered: a crescent of shade along one side of a rounded clump.
void crescent(cairo_t* cr, double cx, double cy, double rx, double ry, double dx, double dy, double shrink,
              Rgba c);
// An outlined band of warning stripes, `dark` on `yellow`, slanting up to the right. The stripes sit
// at multiples of `period` in the image's own x, so a band cut by an edge meets its repeat.
void hazardStripes(cairo_t* cr, double x, double y, double w, double h, Rgba yellow, Rgba dark,
                   double period);
// A radial glow: `c` at the centre fading to transparent at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgba c);
// Deterministic per-image random numbers (a name hash seeds them).
class Rng {
  public:
    explicit Rng(const std::string& seed);
    explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next();
    double uniform(double lo = 0, double hi = 1);
    int range(int lo, int hiInclusive);

  private:
    uint64_t state_;
};

}  // namespace assetgen
