#pragma once
// The world 1 far backgrounds, one hall of the facility per variant 1 to 3.

#include <cairo.h>

namespace assetgen {

void hallTile(cairo_t* cr, double W, double H, int v);

}  // namespace assetgen
