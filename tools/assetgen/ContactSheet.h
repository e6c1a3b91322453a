#pragma once
// Contact sheets: every image of a sheet on a grid with its name under it, on a checkerboard so that
// transparency shows, for people to look at what the generators drew.

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

class ContactSheet {
  public:
    struct Item {
        std::string name;
        cairo_surface_t* image = nullptr;
    };
    // Writes one PNG of all `items` to `path`, cells of `cell` points (images larger than a cell are
    // shown scaled down).
    static bool write(const std::string& path, const std::string& title, const std::vector<Item>& items,
                      int cell, std::string& error);
};

}  // namespace assetgen
