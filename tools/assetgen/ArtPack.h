#pragma once
// The art of the default pack: draws every image of the image manifest with its look, packs the
// sheets into atlases and writes single images as files; optionally writes contact sheets.

#include <cairo.h>

#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

struct ArtOptions {
    std::string manifestDir;  // the folder of image manifests (content/assets/images)
    std::string outDir;
    bool contactSheets = false;  // also <out>/contact/<sheet>.png
    std::set<std::string> only;  // sheet names ("file" for single images); empty: everything
    unsigned threads = 0;        // 0: one per core, at most 8
};

// Draws one image at its content size. An unknown look gives null and a problem line.
cairo_surface_t* drawImage(const ImageEntry& entry, std::string* problem);

// Writes the pack. Every problem (a missing font package, manifest line, unknown look, packing,
// writing) is appended to `problems`; the result is false when any image could not be made or
// written, and nothing is drawn while a font is missing.
bool writeArtPack(const ArtOptions& options, std::vector<std::string>& problems);

}  // namespace assetgen
