#pragma once
// What the facility's bosses are built from: their palette and the fittings shared by the saw
// machine, the serpent and the tunnels, and the crossed-out eye of a slain creature.

#include "tools/assetgen/Paint.h"

namespace assetgen {

// Facility steel, hazard yellow, rust, the blue lamps of its halls, and soot.
extern const Rgba kHull, kHullDark, kIron, kHazard, kRust, kLamp, kSoot;

// An eye crossed shut, corner to corner of the box from `a` to `b`.
void crossedEye(cairo_t* cr, Pt a, Pt b);
// Rivet heads evenly from a to b.
void rivets(cairo_t* cr, Pt a, Pt b, int n, Rgba plate);
// Yellow and black diagonal warning stripes inside a box; `grime` darkens them towards soot.
void hazardBand(cairo_t* cr, double x, double y, double w, double h, double grime = 0);
// Louvred vent slots.
void vents(cairo_t* cr, double x, double y, int n, double w, double h);
// Smoke: puffs that swell and pale as they rise from (x, y) and drift right, the oldest drawn first
// so the fresh dark smoke stays in front.
void smokePlume(cairo_t* cr, double x, double y, int puffs, Rng& rng);

}  // namespace assetgen
