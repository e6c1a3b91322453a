#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Writes an ARGB32 image surface as a PNG, as an opaque RGB file when every pixel is opaque. The rows
// are stored without PNG's row filters: on the pack's flat drawn art that costs nothing in size (often
// it is smaller) and makes the game's decoding three to four times faster, which is most of its launch
// and of entering a level. Returns false with `error` set on failure.
bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error);

}  // namespace assetgen
