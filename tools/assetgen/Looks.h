#pragma once
// The drawing routines of the image manifest, by name. Each area's source file registers its looks
// from a static initialiser; a look draws one image into a cairo context whose origin is the image's
// top-left corner and whose size is the entry's content size.

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

using LookFn = void (*)(cairo_t*, const ImageEntry&);

bool registerLook(const char* name, LookFn fn);
LookFn findLook(const std::string& name);
std::vector<std::string> lookNames();

}  // namespace assetgen
