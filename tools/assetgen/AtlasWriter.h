#pragma once
// Writes a sheet: the packed PNG texture and its property list in the common atlas format (format 2:
// "frames" with "frame", "offset", "rotated", "sourceColorRect", "sourceSize"; "metadata" with
// "format", "textureFileName" and "size"). Frames are stored untrimmed and unrotated.

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasLayout {
    std::string textureFile;  // "blocks01.png"
    int width = 0, height = 0;
    std::vector<AtlasFrame> frames;  // in the order given
};

class AtlasWriter {
  public:
    // Packs `images` (one surface per name, same order) within maxSide x maxSide. False with `error`
    // set when they do not fit.
    static bool layout(const std::string& sheet, const std::vector<std::string>& names,
                       const std::vector<cairo_surface_t*>& images, int maxSide, AtlasLayout& out,
                       std::string& error);
    // The property list text for a layout.
    static std::string plist(const AtlasLayout& layout);
    // Writes <dir>/<textureFile> and <dir>/<sheet>.plist.
    static bool write(const std::string& dir, const std::string& sheet, const AtlasLayout& layout,
                      const std::vector<cairo_surface_t*>& images, std::string& error);
};

}  // namespace assetgen
