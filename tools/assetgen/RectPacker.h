#pragma once
// Places rectangles in an atlas without overlap (skyline, bottom-left rule). The result depends only
// on the input order and sizes, so the same manifest always gives the same atlas.

#include <vector>

namespace assetgen {

struct PackedRect {
    int x = 0;
    int y = 0;
};

class RectPacker {
  public:
    struct Result {
        bool ok = false;
        int width = 0;
        int height = 0;                  // the height actually used
        std::vector<PackedRect> places;  // in input order
    };

    // Packs `sizes` (width, height each, padding already added) into a strip `width` wide and at most
    // `maxHeight` high, largest first.
    static Result packInto(const std::vector<std::pair<int, int>>& sizes, int width, int maxHeight);
    // Tries power-of-two widths up to `maxSide` and keeps the smallest area that fits.
    static Result pack(const std::vector<std::pair<int, int>>& sizes, int maxSide);
};

}  // namespace assetgen
