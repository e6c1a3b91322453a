#pragma once
// A contact sheet: pictures of one size each scaled into the cells of a grid, left to right and top to
// bottom, on a dark ground, written as one PNG. scripts/level-sheet lays a world's level overviews out
// with it for design review.

#include <string>
#include <vector>

namespace levelsheet {

struct SheetLayout {
    int columns = 2;
    int cellWidth = 640;  // each picture is scaled to fit a cell, keeping its shape
    int cellHeight = 160;
    int gap = 6;  // between cells and around them
};

// Writes `pictures` (PNG files) onto one sheet at `out`. False with `error` set when a picture cannot be
// read or the sheet cannot be written; nothing is written then.
bool writeContactSheet(const std::vector<std::string>& pictures, const SheetLayout& layout,
                       const std::string& out, std::string& error);

}  // namespace levelsheet
